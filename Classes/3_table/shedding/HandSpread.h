#pragma once
// How the own hand of a shedding-game table spreads along the bottom of the screen and how dragging a card
// reorders it. Pure: the screens pass their slot positions and apply the result to their card widgets.

#include <functional>
#include <vector>

namespace shedding {

// The distance between two neighbouring cards when `held` cards share `available` points: the whole width
// divided among the gaps, at most `cap`. One card or none gets `cap` (never a division by zero).
float handSpacing(float available, int held, float cap);

// Moves `card` through the hand list while the dragged x has passed the slot of a neighbour: leftwards while
// x is below the slot before it, rightwards while x is above the slot after it. Returns the card's new place,
// or -1 when the card is not in the hand. `slotX(i)` is the x of place i.
int dragReorder(std::vector<int>& hand, int card, float x, const std::function<float(int)>& slotX);

}  // namespace shedding
