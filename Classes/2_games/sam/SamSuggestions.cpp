/*
 * Works out which held cards go up or down after a tap at the Sam table, and where the hint arrow
 * goes. suggestionFor picks a finder by the size of the table set; showSuggestFight feeds it the
 * current selection, while answerFor stands for one held card at a time when passArrow looks for a
 * way to beat the table. No state is kept between calls: hand and table set come in as arguments,
 * and the caller applies the result.
 */
#include "2_games/sam/SamSuggestions.h"

#include "2_games/sam/SamFinders.h"
#include "2_games/sam/SamRules.h"
#include "3_table/shedding/SheddingFinders.h"
#include "3_table/shedding/TapLowering.h"

namespace sam {

std::vector<int> suggestionFor(const std::vector<int>& hand, const std::vector<int>& s, const std::vector<int>& t) {
    switch (t.size()) {
        case 0:
            return {};
        case 1:
            return isTwo(t[0]) && s.size() == 1 ? tuQuy(hand, s) : std::vector<int>{};
        case 2:
            // The table pair is in arrival order, so higherOf picks out the card that the
            // answering pair is measured against.
            return s.size() == 1 ? bo2(hand, s[0], shedding::higherOf(t[0], t[1], card1HonCard2)) : std::vector<int>{};
        case 3:
            return getPackCardType(t) == kTriple && s.size() == 1 ? bo3(hand, s[0], t[0]) : giay(hand, s, t);
        case 4:
            // Equal ranks in front mean four of a kind, as in 7-7-7-7; a set such as 5-6-7-8 is
            // answered as a straight.
            return firstTwoShareRank(t) ? tuQuy(hand, s) : giay(hand, s, t);
        default:
            return giay(hand, s, t);
    }
}

std::vector<int> answerFor(const std::vector<int>& hand, int h, const std::vector<int>& t) {
    const std::vector<int> s{h};
    switch (t.size()) {
        case 1:
            if (isTwo(t[0])) return tuQuy(hand, s);
            return card1HonCard2(h, t[0]) ? s : std::vector<int>{};
        case 3:
            return firstTwoShareRank(t) ? bo3(hand, h, t[0]) : giay(hand, s, t);
        default:
            return suggestionFor(hand, s, t);
    }
}

std::vector<int> optimizeSuggestFight(const Hand& hand, const std::vector<int>& tableSet, int tapped) {
    const std::vector<int> t = sortListCard(tableSet);
    // One card is the whole answer to a single, so everything but the tapped card is lowered.
    if (t.size() == 1) return shedding::cardsToLower(hand, {tapped});
    return shedding::lowerAroundTap(hand, t, tapped, {card1HonCard2, checkSanh, getPackCardType}, {bo2, bo3, giay});
}

FightSuggestion showSuggestFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn) {
    FightSuggestion result;
    const std::vector<int> s = shedding::selectedCards(hand);
    result.throwBright = !s.empty() && isMyTurn;
    result.takeDownBright = !s.empty();
    result.suggestion = suggestionFor(shedding::handIds(hand), s, tableSet);
    result.raise = shedding::cardsToRaise(hand, result.suggestion);
    return result;
}

ArrowFight showArrowFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn) {
    return shedding::arrowAfterTap(hand, tableSet, checkFightCards, isMyTurn);
}

Arrow showArrowBoLuot(const Hand& hand, const std::vector<int>& tableSet) {
    return hand.empty() ? Arrow::kUnchanged : shedding::passArrow(hand, tableSet, answerFor);
}

}  // namespace sam
