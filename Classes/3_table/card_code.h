#pragma once
// A card is an id 0..51: suit id / 13 (0 spades, 1 clubs, 2 diamonds, 3 hearts), rank index id % 13
// (0 ace, 1 two ... 9 ten, 10 jack, 11 queen, 12 king). On the wire each card is one character:
// '0'..'9' for 0..9, 'a'..'z' for 10..35, 'A'..'P' for 36..51.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace encode_card {
// The one-character string of the id; "" for an id outside 0..51.
std::string code(int id);
// The concatenated characters of the ids, in order; ids outside 0..51 are left out.
std::string codes(const std::vector<int>& ids);
}  // namespace encode_card

namespace decode_card {
// The card id of the character; -1 for every other byte (read as unsigned, never an index).
int code(char c);
// The cards of a hand string from the server: characters outside the code table and repeated cards are
// skipped with a log line naming the character's byte value, and at most `cap` cards are kept.
std::vector<int> list(std::string_view text, std::size_t cap = 52);
}  // namespace decode_card

namespace card_id {
constexpr int kCount = 52;
constexpr bool valid(int id) { return id >= 0 && id < kCount; }
constexpr int suit(int id) { return id / 13; }
constexpr int rank(int id) { return id % 13; }
}  // namespace card_id
