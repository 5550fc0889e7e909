#pragma once
// Sam finders: each completes the cards the player tapped into a combination of the hand. `hand` is the hand
// list, left to right. A finder returns the combination's cards (empty when it finds nothing).

#include <vector>

namespace sam {

// `c` with the first other card of its rank in hand order, when c's value is above t's.
std::vector<int> bo2(const std::vector<int>& hand, int c, int t);
// The cards of c's rank in hand order without a fourth one, when they are three and t's value is not above c's.
std::vector<int> bo3(const std::vector<int>& hand, int c, int t);
// All four cards of the rank of the selection, in hand order, whatever their value.
std::vector<int> tuQuy(const std::vector<int>& hand, const std::vector<int>& selection);
// The lowest straight (two to ace order) of the table set's length that holds the selection and whose top
// card's value is above the table set's top.
std::vector<int> giay(const std::vector<int>& hand, const std::vector<int>& selection, const std::vector<int>& tableSet);

}  // namespace sam
