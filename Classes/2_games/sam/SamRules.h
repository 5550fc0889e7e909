#pragma once
// Sam move rules: cards compare by value alone, straights may also run with the ace low (A-2-3 and 2-3-4 are
// the highest of their length, their top card being the two), there are no consecutive pairs, and the only
// cut is four of a kind on a single two. The client checks a throw with them; the server decides.

#include <vector>

#include "3_table/shedding/CardOrder.h"

namespace sam {

// The card orders, sorts, list helpers and combination types of the family.
using namespace shedding;

// Ascending by rank index (ace 0 .. king 12), then suit.
std::vector<int> sortListCardNormal(std::vector<int> list);
// Whether card a's value is above card b's; equal values never beat.
bool card1HonCard2(int a, int b);
// Three or more cards of consecutive ranks with the ace low, or of consecutive values without a two.
bool checkSanh(std::vector<int> list);
// The combination type of the cards (PackType).
int getPackCardType(std::vector<int> list);
// Whether the selection may be thrown onto the table set (an empty table set: any valid combination).
bool checkFightCards(std::vector<int> selection, std::vector<int> tableSet);

}  // namespace sam
