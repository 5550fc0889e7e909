#pragma once
// Which card of the own hand a finger holds: one card at a time, from the touch's start to its end; the
// card is dragged once the finger has left its starting point by more than 10 points.

#include "engine/math/Vec2.h"

namespace shedding {

class HandTouch {
public:
    static constexpr float kDragStart = 10;

    // The touch of `card` starts; it holds the card unless another card is held.
    void began(int card);
    // Whether the finger, now at `now` after starting at `began`, drags the held `card`.
    bool drags(int card, const engine::Vec2& began, const engine::Vec2& now);
    // Whether the touch that ends here held `card`; the card is released either way it was held.
    bool ends(int card);
    // The card left the hand: a touch on it no longer counts.
    void release(int card);
    void clear();

private:
    int held_ = -1;
    bool dragging_ = false;
};

}  // namespace shedding
