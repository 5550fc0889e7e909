#pragma once
// Tien len finders: each completes the cards the player tapped into a combination of the hand. `hand` is the
// hand list, left to right. A finder returns the combination's cards (empty when it finds nothing).

#include <vector>

namespace tienlen {

// The pair of `a` with the first other card of its rank in hand order whose higher card beats `b`.
std::vector<int> bo2(const std::vector<int>& hand, int a, int b);
// The cards of a's rank in hand order without a fourth one, when they are three and `b` does not beat `a`.
std::vector<int> bo3(const std::vector<int>& hand, int a, int b);
// All four cards of the rank of the selection, in hand order.
std::vector<int> tuQuy(const std::vector<int>& hand, const std::vector<int>& selection);
// The lowest straight of the table set's length that holds the selection and beats the table set.
std::vector<int> giay(const std::vector<int>& hand, const std::vector<int>& selection, const std::vector<int>& tableSet);
// Three consecutive pairs (no two) holding the one selected card, the highest run first.
std::vector<int> baDoiThong(const std::vector<int>& hand, const std::vector<int>& selection);
// Four consecutive pairs (no two) holding the one selected card, the highest run first.
std::vector<int> bonDoiThong(const std::vector<int>& hand, const std::vector<int>& selection);

}  // namespace tienlen
