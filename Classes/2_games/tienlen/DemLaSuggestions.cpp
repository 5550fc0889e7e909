/*
 * Chooses the cards to raise, the button brightness and the arrow for the dem la table, handing
 * sets without a special answer to the Tien len functions. suggestionFor returns the cards
 * together with a flag for four consecutive pairs, and showSuggestFight uses that flag to light
 * the throw button out of turn. The pass arrow goes through answerFor instead, which tests one
 * held card and knows nothing of turns.
 */
#include "2_games/tienlen/DemLaSuggestions.h"

#include "3_table/shedding/SheddingFinders.h"
#include "3_table/shedding/TapLowering.h"
#include "2_games/tienlen/TienLenFinders.h"
#include "2_games/tienlen/TienLenRules.h"

namespace tienlen::dem_la {
namespace {

Suggested fourPairsOf(const std::vector<int>& hand, const std::vector<int>& s) {
    std::vector<int> found = bonDoiThong(hand, s);
    // Emptiness is read before the move, because found no longer holds its cards once they have
    // gone into the result.
    const bool any = !found.empty();
    return {std::move(found), any};
}

// Four of a kind of any rank, else four consecutive pairs.
Suggested fourOfAKindOrFourPairs(const std::vector<int>& hand, const std::vector<int>& s) {
    std::vector<int> four = tuQuy(hand, s);
    // The flag stays false here, so four of a kind found out of turn is raised but does not light
    // the throw button.
    if (!four.empty()) return {std::move(four), false};
    return fourPairsOf(hand, s);
}

// A single two met by four of a kind first, then three consecutive pairs.
std::vector<int> fourOfAKindOrThreePairs(const std::vector<int>& hand, const std::vector<int>& s) {
    std::vector<int> four = tuQuy(hand, s);
    return four.empty() ? baDoiThong(hand, s) : four;
}

}  // namespace

Suggested suggestionFor(const std::vector<int>& hand, const std::vector<int>& s, const std::vector<int>& t,
                        bool isMyTurn) {
    switch (t.size()) {
        case 1:
            if (!isTwo(t[0]) || s.size() != 1) return {};
            // Out of turn a single two is met by four consecutive pairs alone; a higher two, four
            // of a kind and three pairs are considered only in turn.
            if (!isMyTurn) return fourPairsOf(hand, s);
            if (card1HonCard2(s[0], t[0])) return {s, false};
            return {fourOfAKindOrThreePairs(hand, s), false};
        case 2: {
            if (s.size() != 1) return {};
            std::vector<int> pair = bo2(hand, s[0], higherOf(t[0], t[1], card1HonCard2));
            // An ordinary pair ends the search even when bo2 finds nothing. Only a pair of twos
            // goes on to the bigger sets.
            if (!pair.empty() || !isTwo(t[0])) return {std::move(pair), false};
            return isMyTurn ? fourOfAKindOrFourPairs(hand, s) : fourPairsOf(hand, s);
        }
        case 3:
            if (isTwo(t[0])) return fourPairsOf(hand, s);
            return {tienlen::suggestionFor(hand, s, t), false};
        case 4:
            if (firstTwoShareRank(t)) return fourOfAKindOrFourPairs(hand, s);
            return {giay(hand, s, t), false};
        case 6:
        case 8:
            // Six or eight cards that start with two of one rank are not a straight. Out of turn
            // they are met by four consecutive pairs; in turn, and for straights, the Tien len
            // suggestion applies.
            if (firstTwoShareRank(t) && !isMyTurn) return fourPairsOf(hand, s);
            [[fallthrough]];
        default:
            return {tienlen::suggestionFor(hand, s, t), false};
    }
}

std::vector<int> answerFor(const std::vector<int>& hand, int h, const std::vector<int>& t) {
    const std::vector<int> s{h};
    if (t.size() == 1) {
        // This test comes before the one for twos, so a higher two answers a lower two by itself,
        // without breaking up a larger set.
        if (card1HonCard2(h, t[0])) return s;
        if (!isTwo(t[0])) return {};
        return fourOfAKindOrThreePairs(hand, s);
    }
    if (t.size() == 4 && firstTwoShareRank(t)) return fourOfAKindOrFourPairs(hand, s).cards;
    return tienlen::answerFor(hand, h, t);
}

std::vector<int> optimizeSuggestFight(const Hand& hand, const std::vector<int>& tableSet, int tapped) {
    const std::vector<int> t = sortListCard(tableSet);
    // An empty result lowers nothing, so cards already selected against a straight stay up beside
    // the tapped one.
    if (checkSanh(t)) return {};
    if (t.size() == 1) return isTwo(t[0]) ? std::vector<int>{} : cardsToLower(hand, {tapped});
    return lowerAroundTap(hand, t, tapped, {card1HonCard2, checkSanh, getPackCardType}, {bo2, bo3, giay});
}

FightSuggestion showSuggestFight(const Hand& hand, const std::vector<int>& tableSet, bool isMyTurn) {
    FightSuggestion result;
    const std::vector<int> s = selectedCards(hand);
    result.takeDownBright = !s.empty();
    result.throwBright = !s.empty() && isMyTurn;
    Suggested suggested = suggestionFor(handIds(hand), s, tableSet, isMyTurn);
    // Runs after the normal brightness is set, because it overrides the rule that the throw button
    // is dim out of turn.
    if (!isMyTurn && suggested.fourPairs) {
        result.throwBright = true;
        result.arrow = Arrow::kOverThrow;
    }
    result.suggestion = std::move(suggested.cards);
    result.raise = cardsToRaise(hand, result.suggestion);
    return result;
}

Arrow showArrowBoLuot(const Hand& hand, const std::vector<int>& tableSet) {
    if (tableSet.empty() || hand.empty()) return Arrow::kHidden;
    return passArrow(hand, tableSet, answerFor);
}

}  // namespace tienlen::dem_la
