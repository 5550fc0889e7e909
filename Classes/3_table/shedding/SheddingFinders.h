#pragma once
// The finders that Tien len and Sam share, each game passing its own test of one card beating another
// (Tien len breaks a tie of values by suit, Sam never does). `hand` is the hand list, left to right.

#include <vector>

namespace shedding {

using Beats = bool (*)(int a, int b);

// The higher of two cards by `beats`; b when neither beats the other.
int higherOf(int a, int b, Beats beats);

// Whether the first two cards of the table set (in the server's order) share a rank: four of a kind or
// consecutive pairs rather than a straight.
bool firstTwoShareRank(const std::vector<int>& tableSet);

// The cards of the hand with the rank of `a` (a included), in hand order, without the fourth one; returned
// when they are exactly three and `b` does not beat `a`, else empty.
std::vector<int> findTriple(const std::vector<int>& hand, int a, int b, Beats beats);

// The four cards of the hand with the rank shared by every card of `selection`, in hand order; empty when
// the selection is empty, mixes ranks, or the hand holds fewer than four of the rank.
std::vector<int> findFourOfAKind(const std::vector<int>& hand, const std::vector<int>& selection);

// The lowest straight of the table set's length that holds every card of `selection` and whose top card beats
// the table set's top, built from the first card of each rank in hand order; empty when there is none.
std::vector<int> findStraight(const std::vector<int>& hand, const std::vector<int>& selection,
                              const std::vector<int>& tableSet, Beats beats);

}  // namespace shedding
