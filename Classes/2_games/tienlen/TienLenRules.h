#pragma once
// Tien len move rules: the order of cards, combination types and whether a selection beats the set on the
// table. The client checks a throw with them before sending it during its own turn; the server decides.

#include <vector>

#include "3_table/shedding/CardOrder.h"

namespace tienlen {

// The card orders, sorts, list helpers and combination types of the family.
using namespace shedding;

// Whether card a is higher than card b: by value, a tie of values by suit.
bool card1HonCard2(int a, int b);
// Three or more cards of consecutive values without a two.
bool checkSanh(std::vector<int> list);
// The combination type of the cards (PackType).
int getPackCardType(std::vector<int> list);
// Whether the selection may be thrown onto the table set (an empty table set: any valid combination).
bool checkFightCards(std::vector<int> selection, std::vector<int> tableSet);

}  // namespace tienlen
