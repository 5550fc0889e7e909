#pragma once
// The seat widgets of a table by server position: at most one widget a position, a new one replacing
// (and removing from the screen) the one before. Positions outside 0..N-1 hold nothing.

#include <array>
#include <cstddef>
#include <vector>

#include "3_table/seat/UserInfo.h"

template <std::size_t N>
class SeatSlots {
public:
    static constexpr bool valid(int position) { return position >= 0 && static_cast<std::size_t>(position) < N; }

    UserInfo* at(int position) const { return valid(position) ? slots_[static_cast<std::size_t>(position)] : nullptr; }

    // Puts the widget at the position; a widget already there leaves the screen.
    void seat(int position, UserInfo* widget) {
        if (!valid(position)) return;
        remove(position);
        slots_[static_cast<std::size_t>(position)] = widget;
    }

    void remove(int position) {
        if (!valid(position)) return;
        UserInfo*& widget = slots_[static_cast<std::size_t>(position)];
        if (widget) widget->removeFromParent();
        widget = nullptr;
    }

    void clear() {
        for (std::size_t position = 0; position < N; ++position) remove(static_cast<int>(position));
    }

    // The widgets in position order, empty positions left out.
    std::vector<UserInfo*> occupied() const {
        std::vector<UserInfo*> widgets;
        for (UserInfo* widget : slots_)
            if (widget) widgets.push_back(widget);
        return widgets;
    }

private:
    std::array<UserInfo*, N> slots_{};
};
