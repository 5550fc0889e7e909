#pragma once

#include "engine/input/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

// Hands one report of finger `id` to the director's event dispatcher, as the device's touch screen does:
// BEGAN puts the finger down at the point (in the scene's coordinates), MOVED moves it, ENDED lifts it and
// CANCELLED loses it. A move, end or cancel of a finger that is not down is ignored. GL thread only.
void reportTouch(int id, const Vec2& point, EventTouch::EventCode phase);

}  // namespace engine
