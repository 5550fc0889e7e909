#pragma once
// Card orders of the Tien len family (Tien len, dem la, Sam). Suit: id / 13, spades lowest, hearts highest.
// Value: (id + 11) % 13, three lowest (0) up to ace (11) and two (12). Low-two value: (id + 12) % 13, two
// lowest (0) up to ace (12). Rank: id % 13, ace 0 up to king 12.

#include <string>
#include <string_view>
#include <vector>

namespace shedding {

// Combination types. Sam knows the first six; consecutive pairs are Tien len's alone.
enum PackType {
    kInvalid = 0,
    kSingle = 1,
    kPair = 2,
    kTriple = 3,
    kFourOfAKind = 4,
    kStraight = 5,
    kThreePairs = 6,
    kFourPairs = 7,
};

int orderSuitCard(int id);
int orderValueCard(int id);
int orderValue234(int id);
bool isTwo(int id);

// The size of a group of one to four cards of one value (single 1, pair 2, triple 3, four of a kind 4), else 0.
int sameValueGroup(const std::vector<int>& list);

// A copy of the list sorted ascending by the key, ties by suit.
std::vector<int> sortByKey(std::vector<int> list, int (*key)(int));
// Ascending by value, then suit.
std::vector<int> sortListCard(std::vector<int> list);
// Ascending by low-two value, then suit.
std::vector<int> sortListCard234(std::vector<int> list);
// A hand string from the server (card codes) sorted by value: decoded (bad bytes and repeats dropped),
// sorted with sortListCard and encoded again.
std::string getSortByValue(std::string_view codes);

// Whether every element of l2 occurs in l1 (an empty l2 gives true).
bool checkL1ContainL2(const std::vector<int>& l1, const std::vector<int>& l2);
// Index of the first element equal to x, or -1.
int checkIndexRoom(const std::vector<int>& list, int x);

}  // namespace shedding
