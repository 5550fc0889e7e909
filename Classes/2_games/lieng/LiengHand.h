#pragma once
// What a Liêng hand of three cards is called on the table: Liêng (a run), Ảnh (three face cards), Sáp
// (three of a kind), or else its points. Cards are ids 0..51; the server decides the winner, this only
// names the hand for display.

#include <string_view>
#include <vector>

namespace lieng_hand {

constexpr int kHandSize = 3;

// The card's value in Liêng: two = 0, three = 1 ... king = 11, ace = 12.
int value(int id);
// The card's suit number (id / 13).
int suit(int id);
// The card's points: ace 1, two to nine their face value, ten and the face cards 0.
int cardPoints(int id);

// The cards of a hand string from the server: characters outside the code table and repeats are skipped,
// at most three cards are kept.
std::vector<int> fromWire(std::string_view text);

// The ids ordered by value, lowest first (equal values keep their order).
std::vector<int> sortedByValue(std::vector<int> ids);

// Each test reads the first three cards and is false for fewer than three.
// Three consecutive values; two-three-ace also counts (queen-king-ace does, king-ace-two does not).
bool isLieng(const std::vector<int>& ids);
// Every card a jack, queen or king.
bool isAnh(const std::vector<int>& ids);
// Three cards of the same value.
bool isSap(const std::vector<int>& ids);
// The points of all the cards modulo 10; 0 for fewer than three cards.
int points(const std::vector<int>& ids);

// The label images of the seat decorations, and -1 for a hand shown by its points.
enum Category : int { kPoints = -1, kLieng = 1, kAnh = 2, kSap = 3 };

// Which test wins when a hand passes more than one. After a deal and at the end of a match: Liêng, Ảnh,
// Sáp. On returning to a running match: Sáp, Liêng, Ảnh. (So jack-jack-jack is Ảnh after a deal and Sáp on
// a return; jack-queen-king is Liêng in both.)
enum class Order { AfterDeal, AfterReturn };

struct Label {
    int category;  // a Category
    int points;    // the hand's points when category is kPoints, else -1
};

Label label(const std::vector<int>& ids, Order order);

}  // namespace lieng_hand
