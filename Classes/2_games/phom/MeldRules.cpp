/*
 * Holds the card arithmetic and meld search of the game as free functions without state. A card id
 * is split into rank and suit, and isMeld decides whether cards form a set or a run. The throw and
 * take checks try pairs and triples against it, while bestMelds enumerates combinations of
 * triples, extends them with leftover cards and keeps the one worth most points. A separate group
 * of functions orders a hand for display by near-melds, which may be only two cards long.
 */
#include "2_games/phom/MeldRules.h"

#include <algorithm>
#include <cstdlib>

#include "3_table/card_code.h"

namespace phom_rules {
namespace {

bool byValue(int a, int b) {
    if (getValue(a) != getValue(b)) return getValue(a) < getValue(b);
    return getProperty(a) < getProperty(b);
}

bool byProperty(int a, int b) {
    if (getProperty(a) != getProperty(b)) return getProperty(a) < getProperty(b);
    return getValue(a) < getValue(b);
}

// The list without one occurrence of each card of `cards`.
CardList withoutOnce(CardList list, const CardList& cards) {
    for (int card : cards) {
        const auto it = std::find(list.begin(), list.end(), card);
        if (it != list.end()) list.erase(it);
    }
    return list;
}

// The list without every occurrence of `card`.
CardList withoutAll(CardList list, int card) {
    list.erase(std::remove(list.begin(), list.end(), card), list.end());
    return list;
}

// True when some pair of positions i < j of `cards` makes a meld with `card`.
bool pairMakesMeld(const CardList& cards, int card) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            if (isMeld({card, cards[i], cards[j]})) return true;
        }
    }
    return false;
}

// Every triple {card, cards[i], cards[j]} (i < j) that is a meld, in that order.
MeldList meldsThrough(const CardList& cards, int card) {
    MeldList out;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            CardList triple{card, cards[i], cards[j]};
            if (isMeld(triple)) out.push_back(std::move(triple));
        }
    }
    return out;
}

bool inAnyMeld(const MeldList& melds, int card) {
    return std::any_of(melds.begin(), melds.end(), [card](const CardList& m) { return some_vector(m, card); });
}

// The cards of `list` in no meld of `melds`, in list order.
CardList outside(const CardList& list, const MeldList& melds) {
    CardList out;
    for (int card : list) {
        if (!inAnyMeld(melds, card)) out.push_back(card);
    }
    return out;
}

// Appends to the meld the cards of `rest` that extend it: every card of the rank of a set; for a run, each
// card of its suit just above or just below its ends, walking `rest` once. Returns the cards appended.
CardList extend(CardList& meld, const CardList& rest) {
    // The sorted copy exposes the ends of a run and is sorted again after each card, so the ends
    // move outward: ranks 3, 4, 5 with a rest of 6, 7 take both. The meld itself just gets the
    // cards appended, unsorted.
    CardList sorted = meld;
    getSortByValue(sorted);
    CardList taken;
    if (checkPhomValue(sorted)) {
        for (int card : rest) {
            if (getValue(card) == getValue(sorted.front())) taken.push_back(card);
        }
    } else {
        const int suit = getProperty(sorted.front());
        for (int card : rest) {
            if (getProperty(card) != suit) continue;
            if (getValue(card) == getValue(sorted.back()) + 1 || getValue(card) == getValue(sorted.front()) - 1) {
                taken.push_back(card);
                sorted.push_back(card);
                getSortByValue(sorted);
            }
        }
    }
    meld.insert(meld.end(), taken.begin(), taken.end());
    return taken;
}

void appendAll(MeldList& to, const MeldList& from) { to.insert(to.end(), from.begin(), from.end()); }

MeldList suitGroups(const CardList& list) {
    MeldList groups;
    for (int suit = 0; suit < 4; ++suit) appendAll(groups, getMiniSuite(list, suit));
    return groups;
}

bool closeRanks(int a, int b) {
    const int gap = std::abs(getValue(a) - getValue(b));
    return gap == 1 || gap == 2;
}

// Attaches a leftover card to the first group it fits: beside a number group's end of its suit with a close
// rank, or beside a suit group's end of its rank. Returns false when no group takes it.
bool attach(MeldList& groups, int card) {
    // The kind of a group is read from its ends on each call. Ids 5 and 18 share rank 5, so card
    // 19, rank 6 in the suit of 18, goes to the back; the ends then differ in rank and the next
    // card is tested by the other branch.
    for (CardList& group : groups) {
        const int first = group.front();
        const int last = group.back();
        if (getValue(first) == getValue(last)) {
            if (getProperty(first) == getProperty(card) && closeRanks(first, card)) {
                group.insert(group.begin(), card);
                return true;
            }
            if (getProperty(last) == getProperty(card) && closeRanks(last, card)) {
                group.push_back(card);
                return true;
            }
        } else {
            if (getValue(first) == getValue(card)) {
                group.insert(group.begin(), card);
                return true;
            }
            if (getValue(last) == getValue(card)) {
                group.push_back(card);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Ids run through one suit after another, 13 ranks each: id 18 is rank 5 of suit 1. Rank 0 is the
// lowest, so a run cannot continue from rank 12 to rank 0.
int getValue(int id) { return id % 13; }
int getProperty(int id) { return id / 13; }
int getValuePoint(int id) { return (id + 12) % 13; }
// The rotated rank puts rank 0 at 12, which counts 1 point; the others count two more than their
// rotated rank. Id 1 gives 0 and 2 points, id 12 gives 11 and 13 points.
int pointOf(int id) { return getValuePoint(id) == 12 ? 1 : getValuePoint(id) + 2; }

bool checkPhomValue(const CardList& list) {
    if (list.size() < 3) return false;
    return std::all_of(list.begin(), list.end(), [&](int c) { return getValue(c) == getValue(list.front()); });
}

// Returns the suit of a run or -1, so suit 0 is a valid result and callers must compare with >= 0.
// The input may be in any order because a copy is sorted; a repeated rank breaks the run.
int checkPhomProperty(const CardList& list) {
    if (list.size() < 3) return -1;
    CardList sorted = list;
    getSortByValue(sorted);
    const int suit = getProperty(sorted.front());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (getProperty(sorted[i]) != suit || getValue(sorted[i]) != getValue(sorted[i - 1]) + 1) return -1;
    }
    return suit;
}

bool isMeld(const CardList& list) { return checkPhomValue(list) || checkPhomProperty(list) >= 0; }

void getSortByValue(CardList& list) { std::stable_sort(list.begin(), list.end(), byValue); }
void getSortByProperty(CardList& list) { std::stable_sort(list.begin(), list.end(), byProperty); }

bool some_vector(const CardList& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool checkVectorContain(const MeldList& lists, const CardList& list) {
    return std::any_of(list.begin(), list.end(), [&](int card) { return inAnyMeld(lists, card); });
}

int getSumofVector(const MeldList& lists) {
    int sum = 0;
    for (const CardList& list : lists) {
        for (int card : list) sum += pointOf(card);
    }
    return sum;
}

// Characters that do not decode to a valid card add nothing.
int getPoint(std::string_view codes) {
    int sum = 0;
    for (char c : codes) {
        const int id = decode_card::code(c);
        if (card_id::valid(id)) sum += pointOf(id);
    }
    return sum;
}

// Card c is expected to come from outside the hand, since a copy of it there could count as one of
// the pair.
bool checkThrowCard(const CardList& hand, int c) { return pairMakesMeld(hand, c); }

MeldList checkPhom1(const CardList& hand, int t) { return meldsThrough(withoutAll(hand, t), t); }

// Each candidate meld for the first taken card is set aside in turn, and c must form a meld with
// two of the cards left. One candidate that leaves such a pair is enough.
bool checkPhom2(const CardList& hand, const MeldList& firstTakeMelds, int c) {
    return std::any_of(firstTakeMelds.begin(), firstTakeMelds.end(),
                       [&](const CardList& meld) { return pairMakesMeld(withoutOnce(hand, meld), c); });
}

// Looks for three melds without a shared card: one through each of the first two taken cards and
// one through c. The second taken card is removed before the first meld is sought, so the two
// taken cards never end up in the same meld.
bool checkPhom3(const CardList& hand, const CardList& taken, int c) {
    if (taken.size() < 2) return false;
    const int second = taken[1];
    const CardList withoutSecond = withoutAll(hand, second);
    for (const CardList& first : checkPhom1(withoutSecond, taken[0])) {
        const CardList rest = withoutOnce(withoutSecond, first);
        for (const CardList& secondMeld : meldsThrough(rest, second)) {
            if (pairMakesMeld(withoutOnce(rest, secondMeld), c)) return true;
        }
    }
    return false;
}

std::vector<MeldList> getAllTriplePossible(const CardList& hand, const CardList& taken) {
    MeldList triples;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        for (std::size_t j = i + 1; j < hand.size(); ++j) {
            for (std::size_t k = j + 1; k < hand.size(); ++k) {
                CardList triple{hand[i], hand[j], hand[k]};
                if (isMeld(triple)) triples.push_back(std::move(triple));
            }
        }
    }
    std::vector<MeldList> combinations;
    // Each triple serves once as the start, and later triples join when they share no card with
    // those chosen. A combination survives only if its triples hold all taken cards, before any
    // extension; with nothing taken, each one survives.
    for (const CardList& start : triples) {
        MeldList combination{start};
        for (const CardList& triple : triples) {
            if (!checkVectorContain(combination, triple)) combination.push_back(triple);
        }
        const bool holdsTaken =
            std::all_of(taken.begin(), taken.end(), [&](int card) { return inAnyMeld(combination, card); });
        if (holdsTaken) combinations.push_back(std::move(combination));
    }
    // The count is fixed before the loop so that reversed pairs are not reversed again. Both
    // orders are needed because getAllPhomPossible lets the first meld pick leftover cards before
    // the second.
    const std::size_t survivors = combinations.size();
    for (std::size_t a = 0; a < survivors; ++a) {
        if (combinations[a].size() == 2) combinations.push_back({combinations[a][1], combinations[a][0]});
    }
    return combinations;
}

std::vector<MeldList> getAllPhomPossible(const CardList& hand, const CardList& taken) {
    std::vector<MeldList> combinations = getAllTriplePossible(hand, taken);
    for (MeldList& combination : combinations) {
        // Combinations of three or more triples are kept as they are. For two, the cards taken by
        // the first meld are removed from the rest, so that no card lands in both.
        if (combination.size() > 2) continue;
        CardList rest = outside(hand, combination);
        const CardList tookFirst = extend(combination[0], rest);
        if (combination.size() == 2) extend(combination[1], withoutOnce(rest, tookFirst));
    }
    return combinations;
}

// The most points melded means the fewest left in the hand. The strict comparison keeps the
// earliest of equal combinations, and the result is empty when no combination holds all taken
// cards.
MeldList bestMelds(const CardList& hand, const CardList& taken) {
    MeldList winner;
    int winnerValue = -1;
    for (const MeldList& combination : getAllPhomPossible(hand, taken)) {
        const int value = getSumofVector(combination);
        if (value > winnerValue) {
            winner = combination;
            winnerValue = value;
        }
    }
    for (CardList& meld : winner) getSortByValue(meld);
    return winner;
}

CardList best(const CardList& hand, const CardList& taken) {
    CardList out;
    for (const CardList& meld : bestMelds(hand, taken)) out.insert(out.end(), meld.begin(), meld.end());
    return out;
}

// Neighbours may be one or two ranks apart, so a group can have gaps that a later card would fill.
// Ranks 2, 4, 5, 9 give the one group 2, 4, 5; the 9 stands alone and is left out.
MeldList getMiniSuite(const CardList& list, int suit) {
    CardList ofSuit;
    for (int card : list) {
        if (getProperty(card) == suit) ofSuit.push_back(card);
    }
    MeldList groups;
    if (ofSuit.size() < 2) return groups;
    getSortByValue(ofSuit);
    CardList group;
    for (int card : ofSuit) {
        const bool follows = !group.empty() && (getValue(card) - getValue(group.back()) == 1 ||
                                                getValue(card) - getValue(group.back()) == 2);
        if (!follows) {
            if (group.size() >= 2) groups.push_back(group);
            group.clear();
        }
        group.push_back(card);
    }
    if (group.size() >= 2) groups.push_back(group);
    return groups;
}

MeldList getMiniNumber(const CardList& list) {
    MeldList groups;
    if (list.size() < 2) return groups;
    CardList sorted = list;
    getSortByValue(sorted);
    CardList stretch;
    for (int card : sorted) {
        if (!stretch.empty() && getValue(card) != getValue(stretch.front())) {
            if (stretch.size() >= 2) groups.push_back(stretch);
            stretch.clear();
        }
        stretch.push_back(card);
    }
    // The last stretch has no following rank to close it, so it is stored after the loop.
    if (stretch.size() >= 2) groups.push_back(stretch);
    return groups;
}

// The second grouping sees only cards the first left over, so each card lands in one group at
// most. What remains is attached to a group where it fits, and the rest goes to the end by rank.
// The list is rebuilt from these parts.
void getSortSpecial(CardList& list, bool suitFirst) {
    MeldList groups = suitFirst ? suitGroups(list) : getMiniNumber(list);
    appendAll(groups, suitFirst ? getMiniNumber(outside(list, groups)) : suitGroups(outside(list, groups)));
    CardList loose;
    for (int card : outside(list, groups)) {
        if (!attach(groups, card)) loose.push_back(card);
    }
    getSortByValue(loose);
    list.clear();
    for (const CardList& group : groups) list.insert(list.end(), group.begin(), group.end());
    list.insert(list.end(), loose.begin(), loose.end());
}

}  // namespace phom_rules
