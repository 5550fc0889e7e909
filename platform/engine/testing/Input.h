#pragma once

#include <vector>

#include "engine/input/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;

namespace testing {

// Input as a player gives it, handed to the director's event dispatcher at once (no frame runs). Points
// are in the scene's coordinates.

// One report of finger `id`: BEGAN puts it down, MOVED moves it, ENDED lifts it, CANCELLED loses it.
// A move or end of a finger that is not down is ignored.
void touch(const Vec2& point, EventTouch::EventCode phase, int id = 0);
// Down and up at the point.
void tapAt(const Vec2& point);
// Down and up at the centre of the node's content as it is drawn.
void tap(Node* node);
// Down at the centre of the node, a move to each point of the path in turn, up at the last one.
void drag(Node* node, const std::vector<Vec2>& path);
// Down at the first point, moves through the others, up at the last.
void dragAlong(const std::vector<Vec2>& path);
// The back key (Escape on the desktop): pressed, then released.
void pressBackKey();
// Where the centre of the node's content lies in the scene.
Vec2 centreOf(const Node* node);

}  // namespace testing
}  // namespace engine
