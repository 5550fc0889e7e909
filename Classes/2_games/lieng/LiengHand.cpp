/*
 * Names a three-card hand by reducing ids to Liêng values and running the three category tests in
 * the order the caller asks for, falling back to points. The functions keep no state, and the
 * tests accept cards in any order.
 */
#include "2_games/lieng/LiengHand.h"

#include <algorithm>

#include "3_table/card_code.h"

namespace lieng_hand {

namespace {

constexpr int kAce = 12;
constexpr int kThree = 1;
constexpr int kTwo = 0;
constexpr int kJack = 9;
constexpr int kKing = 11;

bool hasHand(const std::vector<int>& ids) { return ids.size() >= static_cast<std::size_t>(kHandSize); }

}  // namespace

// Moves the ace from the bottom to the top: id 0 gives 12, id 1 (a two) gives 0 and id 12 (a king)
// gives 11.
int value(int id) { return (id + 12) % 13; }

int suit(int id) { return card_id::suit(id); }

int cardPoints(int id) {
    const int v = value(id);
    if (v == kAce) return 1;
    if (v <= 7) return v + 2;  // two .. nine
    return 0;                  // ten, jack, queen, king
}

std::vector<int> fromWire(std::string_view text) { return decode_card::list(text, kHandSize); }

std::vector<int> sortedByValue(std::vector<int> ids) {
    std::stable_sort(ids.begin(), ids.end(), [](int a, int b) { return value(a) < value(b); });
    return ids;
}

bool isLieng(const std::vector<int>& ids) {
    if (!hasHand(ids)) return false;
    const std::vector<int> sorted = sortedByValue({ids[0], ids[1], ids[2]});
    const int lo = value(sorted[0]), mid = value(sorted[1]), hi = value(sorted[2]);
    // Queen-king-ace passes here as 10, 11, 12.
    if (hi == mid + 1 && hi == lo + 2) return true;
    // Ace-two-three sorts to 0, 1, 12, which is not consecutive and needs its own check.
    return hi == kAce && mid == kThree && lo == kTwo;
}

bool isAnh(const std::vector<int>& ids) {
    if (!hasHand(ids)) return false;
    for (int i = 0; i < kHandSize; ++i) {
        const int v = value(ids[static_cast<std::size_t>(i)]);
        if (v < kJack || v > kKing) return false;
    }
    return true;
}

bool isSap(const std::vector<int>& ids) {
    if (!hasHand(ids)) return false;
    return value(ids[0]) == value(ids[1]) && value(ids[1]) == value(ids[2]);
}

int points(const std::vector<int>& ids) {
    if (!hasHand(ids)) return 0;
    int sum = 0;
    for (int id : ids) sum += cardPoints(id);
    // Nine, eight and king give 9 + 8 + 0 = 17, so 7 points.
    return sum % 10;
}

Label label(const std::vector<int>& ids, Order order) {
    using Test = bool (*)(const std::vector<int>&);
    struct Step {
        Test test;
        Category category;
    };
    // The first test that passes wins, so the array order is the precedence.
    const Step afterDeal[] = {{isLieng, kLieng}, {isAnh, kAnh}, {isSap, kSap}};
    const Step afterReturn[] = {{isSap, kSap}, {isLieng, kLieng}, {isAnh, kAnh}};
    const Step* steps = order == Order::AfterDeal ? afterDeal : afterReturn;
    for (int i = 0; i < 3; ++i)
        if (steps[i].test(ids)) return {steps[i].category, -1};
    return {kPoints, points(ids)};
}

}  // namespace lieng_hand
