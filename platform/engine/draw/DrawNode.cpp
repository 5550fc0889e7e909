/*
 * Records each draw call as a primitive in one list and answers geometric questions from that
 * list. Filled shapes carry a fill colour and take part in the hit test, while outlines, lines and
 * segments are passed over by it. Rectangles and ellipses are reduced to corner points, so they
 * share the polygon test, whereas dots and unscaled circles are tested by distance. Coordinates
 * stay in the node's own space throughout.
 */
#include "engine/draw/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPolygonPoints = 1 << 16;

// Even-odd test: counts the edges crossed by a ray from the point towards larger x, and an odd
// count means inside. For the square (0,0) (10,0) (10,10) (0,10) and the point (5,5), the right
// edge is crossed and the left one is not, which gives one crossing.
bool insidePolygon(const std::vector<Vec2>& poly, const Vec2& p) {
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, which adds the closing edge. For an
    // empty polygon the subtraction wraps, but the loop never runs.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // Comparing with > on both ends counts a vertex shared by two edges once when the outline
        // passes through the ray's height there. It also skips horizontal edges, so the division
        // never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

bool DrawNode::init() {
    return Node::init();
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    primitives_.push_back({Shape::DOT, {position}, radius, 0, 0, color, color, 0});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               float scaleX, float scaleY, const Color4F& color) {
    Primitive p{Shape::SOLID_CIRCLE, {center}, radius, angle, segments, color, color, 0};
    if (scaleX != 1 || scaleY != 1) {
        // An ellipse is kept as its polygon.
        const unsigned int n = std::max(3u, std::min(segments, static_cast<unsigned int>(kMaxPolygonPoints)));
        // The segment count is held between 3 and kMaxPolygonPoints, so a request for 0 still
        // gives a triangle. With 4 segments, angle 0, radius 10 and scales 2 and 1, the points are
        // about (20,0) (0,10) (-20,0) (0,-10).
        p.shape = Shape::POLYGON;
        p.points.clear();
        for (unsigned int i = 0; i < n; ++i) {
            const float a =
                angle + 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(n);
            p.points.emplace_back(center.x + radius * std::cos(a) * scaleX,
                                  center.y + radius * std::sin(a) * scaleY);
        }
    }
    primitives_.push_back(p);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool /*drawLineToCenter*/, const Color4F& color) {
    primitives_.push_back({Shape::CIRCLE, {center}, radius, angle, segments, Color4F(), color, 1});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    primitives_.push_back(
        {Shape::RECT,
         {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)},
         0,
         0,
         0,
         Color4F(),
         color,
         1});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners run around the perimeter, as the polygon test needs; listing them crosswise
    // would describe a bow tie. The two arguments may be either pair of opposite corners.
    primitives_.push_back(
        {Shape::SOLID_RECT,
         {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)},
         0,
         0,
         0,
         color,
         color,
         0});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    primitives_.push_back({Shape::SEGMENT, {from, to}, radius, 0, 0, color, color, 0});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    primitives_.push_back({Shape::LINE, {from, to}, 0, 0, 0, Color4F(), color, 1});
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // One or two vertices are still recorded, but the hit test requires at least three. Vertices
    // beyond the cap are dropped.
    if (!vertices || count < 1) return;
    count = std::min(count, kMaxPolygonPoints);
    primitives_.push_back({Shape::POLYGON, std::vector<Vec2>(vertices, vertices + count), 0, 0, 0, fillColor,
                           borderColor, borderWidth});
}

void DrawNode::clear() {
    primitives_.clear();
}

Rect DrawNode::getDrawnBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Primitive& p : primitives_) {
        const float r = p.radius;
        for (const Vec2& v : p.points) {
            // The first point seeds the bounds; starting from zeros would always pull in the
            // node's origin. A single dot at (10,10) with radius 2 gives a 4 by 4 rectangle at
            // (8,8).
            if (!any) {
                minX = v.x - r, minY = v.y - r, maxX = v.x + r, maxY = v.y + r;
                any = true;
            }
            minX = std::min(minX, v.x - r), minY = std::min(minY, v.y - r);
            maxX = std::max(maxX, v.x + r), maxY = std::max(maxY, v.y + r);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

bool DrawNode::containsPoint(const Vec2& point) const {
    for (const Primitive& p : primitives_) {
        switch (p.shape) {
            case Shape::DOT:
            case Shape::SOLID_CIRCLE:
                // A point exactly on the rim counts as inside.
                if (point.distance(p.points[0]) <= p.radius) return true;
                break;
            case Shape::SOLID_RECT:
            case Shape::POLYGON:
                if (p.points.size() >= 3 && insidePolygon(p.points, point)) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace engine
