#pragma once
// The receipts of a match's end ("$") on a four-seat table: each playing seat of a receipt's user shows its
// new gold at once and the change after a delay, and the own receipt sets the own gold. Every other "$"
// message shows its changes late (the first one 0.8 s late, the second at once, and so on).

#include <functional>

class UserInfo;
class connection_object;

namespace engine {
class Node;
}

namespace shedding {

class Receipts {
public:
    // `runner` runs the delayed changes; `seatOf` finds the seat of a position 0..3 (null when empty).
    void show(engine::Node* runner, const connection_object& obj, const std::function<UserInfo*(int)>& seatOf);

private:
    int received_ = 0;
};

}  // namespace shedding
