#pragma once
// Readable cards for tests: "7h", "Qs", "10d" or "Td", "Ac". Ranks A 2..10 J Q K; suits s c d h
// (spades, clubs, diamonds, hearts), which give the card id suit * 13 + rank index.

#include <string>
#include <string_view>
#include <vector>

namespace cards {

// The id of one readable card; throws std::invalid_argument for anything else (a typo in a test table).
int id(std::string_view card);
// The ids of blank-separated readable cards, in order: "4s 4h 5d".
std::vector<int> ids(std::string_view hand);
// The readable name of an id ("7h"); "?" for an id outside 0..51.
std::string name(int id);
// Blank-separated readable names.
std::string names(const std::vector<int>& ids);
// The wire string of readable cards: the one-character codes concatenated.
std::string wire(std::string_view hand);

}  // namespace cards
