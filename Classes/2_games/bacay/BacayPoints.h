#pragma once
// The points of a Ba cây hand, as the table shows them beside the revealed cards: ace 1, two to ten their
// face value, jack, queen and king 10; the sum taken modulo 10, with 0 shown as 10. Three of a kind and
// face-card hands are the server's to rank; the client only shows the points.

#include <vector>

namespace bacay_points {

constexpr int kHandSize = 3;

// The value one card adds (ids 0..51, rank index id % 13): 1..10. An id outside the deck adds 0.
int cardValue(int id);

// The points 1..10 of the cards (any count; the table shows them for three).
int points(const std::vector<int>& ids);

}  // namespace bacay_points
