#pragma once
// Hands for the suggestion tests, written as readable cards: every card held, the listed ones selected.

#include <string_view>
#include <vector>

#include "3_table/shedding/SheddingHand.h"

namespace cards {

shedding::Hand hand(std::string_view held, std::string_view selected = "");
// What the table does with the cards a tap lowers: they leave the selection.
void dropFromSelection(shedding::Hand& hand, const std::vector<int>& lowered);

}  // namespace cards
