/*
 * Picks combinations out of a hand, lending Sam's own card comparison to the shared shedding
 * finders where values matter.
 */
#include "2_games/sam/SamFinders.h"

#include "2_games/sam/SamRules.h"
#include "3_table/shedding/SheddingFinders.h"
#include "3_table/card_code.h"

namespace sam {

std::vector<int> bo2(const std::vector<int>& hand, int c, int t) {
    for (int h : hand) {
        if (h == c || card_id::rank(h) != card_id::rank(c)) continue;
        if (card1HonCard2(c, t)) return {c, h};
        // Gives up at the first mate: the test depends only on c and t, so another card of the
        // rank could not change it.
        return {};
    }
    return {};
}

std::vector<int> bo3(const std::vector<int>& hand, int c, int t) {
    return shedding::findTriple(hand, c, t, card1HonCard2);
}

std::vector<int> tuQuy(const std::vector<int>& hand, const std::vector<int>& selection) {
    return shedding::findFourOfAKind(hand, selection);
}

std::vector<int> giay(const std::vector<int>& hand, const std::vector<int>& selection, const std::vector<int>& tableSet) {
    return shedding::findStraight(hand, selection, tableSet, card1HonCard2);
}

}  // namespace sam
