#pragma once
// Meld rules of Phom (Ta la): sets of three or four cards of one rank, runs of three or more cards of one
// suit (ace low, no wrap from king to ace). The server referees; the table uses these rules to hint a take,
// to suggest the melds of a hand, to order the hand for the arrange button and to count points.
//
// Pure functions: the hand (display order, left to right), my taken cards and the melds of my first take
// are passed in; nothing here keeps state. Several searches follow the hand order, as the table shows it.

#include <string_view>
#include <vector>

namespace phom_rules {

using CardList = std::vector<int>;
using MeldList = std::vector<CardList>;

// Rank index id % 13 (0 ace .. 12 king), suit id / 13, and the rank counted from the two (two 0 .. ace 12).
int getValue(int id);
int getProperty(int id);
int getValuePoint(int id);
// Point value of one card: ace 1, two 2, ..., king 13.
int pointOf(int id);

// True when the list is a set: at least 3 cards, all of one rank.
bool checkPhomValue(const CardList& list);
// The suit of a run (at least 3 cards of one suit with consecutive ranks), else -1.
int checkPhomProperty(const CardList& list);
// A set or a run.
bool isMeld(const CardList& list);

// In place: by rank index, then suit; and by suit, then rank index.
void getSortByValue(CardList& list);
void getSortByProperty(CardList& list);

bool some_vector(const CardList& list, int id);
// True when any card of `list` is in any list of `lists`.
bool checkVectorContain(const MeldList& lists, const CardList& list);
// Sum of the point values of every card of every list.
int getSumofVector(const MeldList& lists);
// Sum of the point values of the cards coded in the string; characters outside the code table are skipped.
int getPoint(std::string_view codes);

// Take checks for a thrown card c, by the number of cards I have taken so far.
// No card taken yet: c makes a meld with two cards of the hand.
bool checkThrowCard(const CardList& hand, int c);
// The 3-card melds of the taken card t with two other hand cards (hand order), t first in each.
MeldList checkPhom1(const CardList& hand, int t);
// One card taken: some meld of the first take leaves two hand cards that make a meld with c.
bool checkPhom2(const CardList& hand, const MeldList& firstTakeMelds, int c);
// Two cards taken (taken[0] first, taken[1] second): some meld of the first take, then some meld of the
// second take from what remains, leave two hand cards that make a meld with c. The first take's melds are
// rebuilt from the hand without the second taken card, so a stale or missing list cannot mislead it.
bool checkPhom3(const CardList& hand, const CardList& taken, int c);

// Every 3-card meld of the hand (positions i < j < k in hand order), greedily combined into disjoint
// combinations, kept when they hold every taken card; two-meld combinations also in reverse order.
std::vector<MeldList> getAllTriplePossible(const CardList& hand, const CardList& taken);
// The same combinations with their melds extended by the hand cards outside them.
std::vector<MeldList> getAllPhomPossible(const CardList& hand, const CardList& taken);
// The combination of the greatest point value (the first one on ties), each meld sorted by value; empty
// when no combination holds every taken card.
MeldList bestMelds(const CardList& hand, const CardList& taken);
// bestMelds flattened to one card list.
CardList best(const CardList& hand, const CardList& taken);

// Groups for the arrange order: runs-in-the-making of one suit (rank gaps of 1 or 2), and cards of one rank.
MeldList getMiniSuite(const CardList& list, int suit);
MeldList getMiniNumber(const CardList& list);
// Reorders the list for the arrange button: suit groups first when suitFirst, number groups first
// otherwise; the cards in no group are attached to a group they fit or follow, sorted by value.
void getSortSpecial(CardList& list, bool suitFirst);

}  // namespace phom_rules
