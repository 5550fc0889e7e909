/*
 * Keeps the seated players in step across three fields: the widget of each position, the list of
 * taken positions and the own position. seat, leave and clear change them, and each takes widgets
 * off through remove, which drops the widget and its list entry together. Places on the screen are
 * not stored but worked out from the own position and the list on each request, so a change of
 * either can shift other seats too; the widgets move only when place is called.
 */
#include "3_table/shedding/TableSeats.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "3_table/seat/SeatMap.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "3_table/seat/UserInfo.h"

namespace shedding {

UserInfo* TableSeats::at(int position) const {
    return validPosition(position) ? seats_[static_cast<std::size_t>(position)] : nullptr;
}

std::vector<UserInfo*> TableSeats::list() const {
    std::vector<UserInfo*> seats;
    for (UserInfo* seat : seats_) {
        if (seat) seats.push_back(seat);
    }
    return seats;
}

int TableSeats::placeOf(int position) const {
    return phom_seats::getIndexFromPosition(position, myPosition_, positions_);
}

std::vector<int> TableSeats::arranged() const { return phom_seats::arrangePos(myPosition_, positions_); }

bool TableSeats::mappable(int position, const char* what) const {
    // at also tests the range, so placeOf is asked only about an occupied position.
    if (at(position) && placeOf(position) >= 0) return true;
    engine::log("%s: %s for position %d skipped, no seat there", game_.c_str(), what, position);
    return false;
}

UserInfo* TableSeats::seat(engine::Node* parent, int z, const connection_object& player, bool playing) {
    const int position = player.getInt("position");
    if (!validPosition(position)) {
        engine::log("%s: player at position %d dropped, not a seat of the table", game_.c_str(), position);
        return nullptr;
    }
    const int userId = player.getInt("userid");
    UserInfo* seat = UserInfo::initUserInfo(position, userId, *player.getString("username"), player.getLong("gold"),
                                            player.getLong("coin"), *player.getString("avatar"),
                                            player.getLong("fbId"), *player.getString("fullname"),
                                            player.getInt("winCount"), player.getInt("loseCount"));
    // This return comes before the old seat is removed, so when no widget is made the seated
    // player stays.
    if (!seat) return nullptr;
    // A second record for a seated position replaces the first: one widget and one entry per position.
    remove(position);
    seat->setName("seat" + std::to_string(position));
    seats_[static_cast<std::size_t>(position)] = seat;
    parent->addChild(seat, z);
    seat->setIsPlaying(playing);
    // remove has already taken out an older entry, so a replaced position moves to the end of the
    // order.
    positions_.push_back(position);
    if (userId == user_info::userId) myPosition_ = position;
    return seat;
}

void TableSeats::remove(int position) {
    // The index is not tested here: seat and leave check it first, and clear runs over 0..3. The
    // reference makes the null below land in seats_ itself.
    UserInfo*& seat = seats_[static_cast<std::size_t>(position)];
    if (seat) seat->removeFromParent();
    seat = nullptr;
    // Without this the position would still count as occupied and take part in the turn order; a
    // position not in the list changes nothing.
    positions_.erase(std::remove(positions_.begin(), positions_.end(), position), positions_.end());
}

bool TableSeats::leave(int position) {
    if (!validPosition(position)) {
        engine::log("%s: leave of position %d dropped, not a seat of the table", game_.c_str(), position);
        return false;
    }
    if (position == myPosition_) myPosition_ = -1;
    remove(position);
    // A position of the table that was already empty also gives true.
    return true;
}

void TableSeats::clear() {
    for (int position = 0; position < kSeats; ++position) remove(position);
    positions_.clear();
    myPosition_ = -1;
}

void TableSeats::place(const std::array<engine::Vec2, kSeats>& points, const engine::Vec2& ownPoint) const {
    for (int position : positions_) {
        UserInfo* seat = at(position);
        const int place = placeOf(position);
        // A place outside 0..3 would index past the four points, so such a seat keeps the position
        // and scale it had.
        if (!seat || place < 0 || place >= kSeats) continue;
        // While the player watches, myPosition_ is -1 and matches no entry, so every seat takes
        // the point of its place.
        const bool ownPlaying = position == myPosition_ && seat->getIsPlaying();
        seat->setPosition(ownPlaying ? ownPoint : points[static_cast<std::size_t>(place)]);
        seat->setScale(ownPlaying ? 1.0f : 0.9f);
    }
}

}  // namespace shedding
