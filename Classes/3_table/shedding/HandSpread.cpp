/*
 * Works out card spacing and moves a dragged card through the hand by swapping neighbours.
 */
#include "3_table/shedding/HandSpread.h"

#include <algorithm>
#include <utility>

namespace shedding {

float handSpacing(float available, int held, float cap) {
    // For 13 cards in 600 points the gap is 50, or 40 under a cap of 40.
    return held > 1 ? std::min(available / static_cast<float>(held - 1), cap) : cap;
}

int dragReorder(std::vector<int>& hand, int card, float x, const std::function<float(int)>& slotX) {
    const auto it = std::find(hand.begin(), hand.end(), card);
    if (it == hand.end()) return -1;
    int i = static_cast<int>(it - hand.begin());
    // With slots at 0, 50 and 100, a card dragged from the last place to x 40 stops at place 1.
    while (i > 0 && x < slotX(i - 1)) {
        std::swap(hand[static_cast<std::size_t>(i)], hand[static_cast<std::size_t>(i - 1)]);
        --i;
    }
    while (i + 1 < static_cast<int>(hand.size()) && x > slotX(i + 1)) {
        std::swap(hand[static_cast<std::size_t>(i)], hand[static_cast<std::size_t>(i + 1)]);
        ++i;
    }
    return i;
}

}  // namespace shedding
