/*
 * Tests and joins rectangles by comparing the edges that the header derives from origin and size.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

const Rect Rect::ZERO(0, 0, 0, 0);

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

// Joins the edges, then turns them back into a size: x spans 0..2 and 5..6 give minX 0, maxX 6 and
// width 6, the gap included.
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
