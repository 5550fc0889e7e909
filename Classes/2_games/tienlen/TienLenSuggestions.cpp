/*
 * Works out which cards to raise or lower and where the arrow points while the player selects
 * cards. suggestionFor picks a finder by the size and kind of the table set. showSuggestFight uses
 * it for the current selection, and answerFor wraps it for a single card on behalf of the pass
 * arrow. Nothing here changes the hand; the results go back to the caller.
 */
#include "2_games/tienlen/TienLenSuggestions.h"

#include "3_table/shedding/SheddingFinders.h"
#include "3_table/shedding/TapLowering.h"
#include "2_games/tienlen/TienLenFinders.h"
#include "2_games/tienlen/TienLenRules.h"

namespace tienlen {
namespace {

// Whether the highest card of a found set beats the top card of the table set.
bool highestBeatsTop(const std::vector<int>& found, const std::vector<int>& tableSet) {
    // The empty test must come first, since back() on an empty list is undefined.
    return !found.empty() && card1HonCard2(sortListCard(found).back(), sortListCard(tableSet).back());
}

// Gives b when a is empty, so an empty result means neither finder succeeded. Both finders have
// already run by then, and the order of the arguments is only the preference.
std::vector<int> firstOf(std::vector<int> a, std::vector<int> b) { return a.empty() ? b : a; }

}  // namespace

std::vector<int> suggestionFor(const std::vector<int>& hand, const std::vector<int>& s, const std::vector<int>& t) {
    switch (t.size()) {
        case 0:
            return {};
        case 1:
            // Against a single card a set is completed only when that card is a two; a lone
            // selected card needs no partner otherwise.
            if (!isTwo(t[0]) || s.size() != 1) return {};
            if (card1HonCard2(s[0], t[0])) return s;
            return firstOf(baDoiThong(hand, s), tuQuy(hand, s));
        case 2: {
            if (s.size() != 1) return {};
            std::vector<int> found = bo2(hand, s[0], shedding::higherOf(t[0], t[1], card1HonCard2));
            // Only a pair of twos lets four of a kind or four consecutive pairs stand in for a
            // higher pair.
            if (found.empty() && isTwo(t[0])) found = firstOf(tuQuy(hand, s), bonDoiThong(hand, s));
            return found;
        }
        case 3:
            if (isTwo(t[0])) return bonDoiThong(hand, s);
            if (getPackCardType(t) == kTriple && s.size() == 1) return bo3(hand, s[0], t[0]);
            return giay(hand, s, t);
        case 4:
            // The cards of a straight all differ in rank, so two equal ones at the front mean four
            // of a kind.
            if (firstTwoShareRank(t)) {
                const std::vector<int> four = tuQuy(hand, s);
                if (!four.empty() && card1HonCard2(four.back(), t.back())) return four;
                return bonDoiThong(hand, s);
            }
            return giay(hand, s, t);
        case 6:
            if (firstTwoShareRank(t)) {
                const std::vector<int> three = baDoiThong(hand, s);
                if (highestBeatsTop(three, t)) return three;
                // Four pairs or four of a kind beat three pairs whatever their height, so no
                // comparison follows.
                return firstOf(bonDoiThong(hand, s), tuQuy(hand, s));
            }
            return giay(hand, s, t);
        case 8:
            if (firstTwoShareRank(t)) {
                std::vector<int> four = bonDoiThong(hand, s);
                if (highestBeatsTop(four, t)) return four;
                return {};
            }
            return giay(hand, s, t);
        default:
            return giay(hand, s, t);
    }
}

// Differs from suggestionFor for one table card, where any higher card is an answer and four pairs
// also count against a two, and for three, where equal ranks alone mark a triple.
std::vector<int> answerFor(const std::vector<int>& hand, int h, const std::vector<int>& t) {
    const std::vector<int> s{h};
    switch (t.size()) {
        case 1:
            if (card1HonCard2(h, t[0])) return s;
            if (!isTwo(t[0])) return {};
            return firstOf(firstOf(baDoiThong(hand, s), tuQuy(hand, s)), bonDoiThong(hand, s));
        case 3:
            if (isTwo(t[0])) return bonDoiThong(hand, s);
            return firstTwoShareRank(t) ? bo3(hand, h, t[0]) : giay(hand, s, t);
        default:
            return suggestionFor(hand, s, t);
    }
}

std::vector<int> optimizeSuggestFight(const Hand& hand, const std::vector<int>& tableSet, int tapped) {
    const std::vector<int> t = sortListCard(tableSet);
    if (t.size() == 1) {
        const std::vector<int> ids = shedding::handIds(hand);
        const std::vector<int> c{tapped};
        // Against a lone two, a tapped card that can be part of a bomb lowers nothing, so the
        // other selected cards of that bomb stay up.
        if (isTwo(t[0]) && !(baDoiThong(ids, c).empty() && bonDoiThong(ids, c).empty() && tuQuy(ids, c).empty())) {
            return {};
        }
        return shedding::cardsToLower(hand, c);
    }
    return shedding::lowerAroundTap(hand, t, tapped, {card1HonCard2, checkSanh, getPackCardType}, {bo2, bo3, giay});
}

FightSuggestion showSuggestFight(const Hand& hand, const std::vector<int>& tableSet) {
    FightSuggestion result;
    const std::vector<int> s = shedding::selectedCards(hand);
    // One selected card is enough to light both buttons, whether or not the selection beats the
    // table.
    result.throwBright = result.takeDownBright = !s.empty();
    result.suggestion = suggestionFor(shedding::handIds(hand), s, tableSet);
    result.raise = shedding::cardsToRaise(hand, result.suggestion);
    return result;
}

ArrowFight showArrowFight(const Hand& hand, const std::vector<int>& tableSet) {
    return shedding::arrowAfterTap(hand, tableSet, checkFightCards, true);
}

Arrow showArrowBoLuot(const Hand& hand, const std::vector<int>& tableSet) {
    return shedding::passArrow(hand, tableSet, answerFor);
}

}  // namespace tienlen
