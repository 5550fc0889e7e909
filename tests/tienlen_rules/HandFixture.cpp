/*
 * Builds test hands from readable card names and lowers cards in them in place. A selected name
 * that is not among the held cards is ignored.
 */
#include "HandFixture.h"

#include <algorithm>

#include "ReadableCards.h"

namespace cards {

shedding::Hand hand(std::string_view held, std::string_view selected) {
    const std::vector<int> chosen = ids(selected);
    shedding::Hand result;
    for (int id : ids(held)) {
        result.push_back({id, true, std::find(chosen.begin(), chosen.end(), id) != chosen.end()});
    }
    return result;
}

void dropFromSelection(shedding::Hand& hand, const std::vector<int>& lowered) {
    for (shedding::HandCard& card : hand) {
        // Ids missing from the hand change nothing.
        if (std::find(lowered.begin(), lowered.end(), card.id) != lowered.end()) card.selected = false;
    }
}

}  // namespace cards
