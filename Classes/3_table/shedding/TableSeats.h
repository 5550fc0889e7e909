#pragma once
// The seats of a four-seat table by server position 0..3: who sits where, the own position (-1 while the
// player only watches), the order in which the positions were taken, the place of each seat on the screen
// (0 bottom, 1 right, 2 top, 3 left) and where the seat widgets stand. Seat widgets are named
// "seat<position>".

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

class UserInfo;
class connection_object;

namespace engine {
class Node;
}

namespace shedding {

class TableSeats {
public:
    static constexpr int kSeats = 4;
    static constexpr bool validPosition(int position) { return position >= 0 && position < kSeats; }

    // `game` starts the log lines.
    explicit TableSeats(std::string game) : game_(std::move(game)) {}

    // The seat at a position; null when empty or off the table.
    UserInfo* at(int position) const;
    int myPosition() const { return myPosition_; }
    // The occupied positions in the order they were taken.
    const std::vector<int>& positions() const { return positions_; }
    int occupied() const { return static_cast<int>(positions_.size()); }
    // The occupied seats in position order.
    std::vector<UserInfo*> list() const;
    // The place of a position on the screen, and the positions in turn order from the own one.
    int placeOf(int position) const;
    std::vector<int> arranged() const;
    // Whether the position has a seat with a place on the screen; logs `what` as skipped otherwise.
    bool mappable(int position, const char* what) const;

    // Seats the player of a position record ("position", "userid", "username", "gold", "coin", "avatar",
    // "fbId", "fullname", "winCount", "loseCount") on `parent` at z, replacing a seat of that position. The
    // own user id makes it the own position. Null (logged) when the record names no seat of the table.
    UserInfo* seat(engine::Node* parent, int z, const connection_object& player, bool playing);
    // The seat at the position leaves (when it was the own seat, the player now watches); false (logged)
    // for a position off the table.
    bool leave(int position);
    // Every seat leaves; the player watches.
    void clear();

    // Every seat at its place: the own seat while playing at `ownPoint` at full size, the others at the
    // point of their place at 0.9.
    void place(const std::array<engine::Vec2, kSeats>& points, const engine::Vec2& ownPoint) const;

private:
    void remove(int position);

    std::string game_;
    std::array<UserInfo*, kSeats> seats_{};
    int myPosition_ = -1;
    std::vector<int> positions_;
};

}  // namespace shedding
