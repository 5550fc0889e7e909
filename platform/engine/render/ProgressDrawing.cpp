/*
 * Draws the filled part of a progress timer, as one quad for a bar or as a fan of triangles around
 * the midpoint for a radial one. For the fan, sweepAngles() lists the directions where the outline
 * bends and edgePoint() turns each into a point on the border. Every vertex takes its texture
 * coordinate from its own position, so the picture is uncovered rather than squeezed.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw/ProgressTimer.h"
#include "engine/render/Drawables.h"
#include "engine/render/TextureUpload.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from `from`, at `degrees` clockwise from twelve o'clock, leaves the rectangle.
Vec2 edgePoint(const Vec2& from, float degrees, const Size& size) {
    const float radians = degrees * kPi / 180;
    // Sine gives x and cosine y because angles start at the top: 90 degrees points to (1, 0).
    const Vec2 direction(std::sin(radians), std::cos(radians));
    // The nearest edge wins. From (100, 50) in a 200 by 100 box at 45 degrees, the right edge is
    // 141.4 away and the top 70.7, so the ray ends at (150, 100). Near-zero components are passed
    // over to avoid dividing by them.
    float t = 1e30f;
    if (direction.x > 1e-6f) t = std::min(t, (size.width - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (size.height - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    if (t > 1e29f) t = 0;
    // A start outside the box can give a negative distance; the point then stays at the start.
    return from + direction * std::max(0.0f, t);
}

// The angles of the swept outline: its two ends and every corner in between, in sweeping order. Between
// two neighbours the outline is one straight piece of an edge, so a triangle covers it exactly.
std::vector<float> sweepAngles(const Vec2& centre, const Size& size, float sweep) {
    std::vector<float> angles{0, sweep};
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (const Vec2& corner : corners) {
        const Vec2 d = corner - centre;
        // A centre lying on a corner has no direction towards it.
        if (d.x == 0 && d.y == 0) continue;
        float angle = std::atan2(d.x, d.y) * 180 / kPi;  // clockwise from twelve o'clock
        if (angle < 0) angle += 360;
        // A negative sweep runs anticlockwise, so corners move into the range below zero: the top
        // left corner of a centred square, at 315, becomes -45 and falls within a sweep of -90.
        if (sweep < 0) angle -= 360;
        // Strict comparisons keep a corner at either end from being listed twice.
        if ((sweep > 0 && angle > 0 && angle < sweep) || (sweep < 0 && angle < 0 && angle > sweep))
            angles.push_back(angle);
    }
    std::sort(angles.begin(), angles.end());
    return angles;
}

}  // namespace

void drawProgressTimer(const DrawContext& context, ProgressTimer& timer) {
    Sprite* sprite = timer.getSprite();
    if (!sprite || sprite->isEmpty()) return;
    const Size& size = timer.getContentSize();
    SpriteFrame* frame = sprite->getSpriteFrame();
    const bool standIn = frame && frame->isStandIn();
    const unsigned int texture = standIn ? 0 : uploadedTextureName(*sprite->getTexture());
    if (!standIn && texture == 0) return;
    const Color4B own = standIn ? standInColor(frame->getStandInName())
                                : Color4B(sprite->getColor(), sprite->getOpacity());
    const Color4B color = tinted(own, timer.getDisplayedColor(), timer.getDisplayedOpacity());
    const Quad& quad = sprite->getQuad();
    const BlendFunc& blend = sprite->getBlendFunc();
    const auto corner = [&](const Vec2& p) { return context.vertex(p, quadTexCoord(quad, p), color); };

    if (timer.getType() == ProgressTimer::Type::BAR) {
        const Rect r = timer.getFilledRect();
        if (r.size.width <= 0 || r.size.height <= 0) return;
        const DrawVertex corners[4] = {corner(r.origin), corner({r.getMaxX(), r.origin.y}),
                                       corner({r.origin.x, r.getMaxY()}), corner({r.getMaxX(), r.getMaxY()})};
        context.batch.addQuad(texture, blend, corners);
        return;
    }
    const float sweep = timer.getSweepDegrees();
    if (sweep == 0) return;
    const Vec2& mid = timer.getMidpoint();
    const Vec2 centre(mid.x * size.width, mid.y * size.height);
    const std::vector<float> angles = sweepAngles(centre, size, sweep);
    std::vector<DrawVertex> triangles;
    // Each neighbouring pair makes one triangle: a full turn in a centred square has the angles 0,
    // 45, 135, 225, 315 and 360, hence five triangles.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(corner(centre));
        triangles.push_back(corner(edgePoint(centre, angles[i], size)));
        triangles.push_back(corner(edgePoint(centre, angles[i + 1], size)));
    }
    context.batch.addTriangles(texture, blend, triangles.data(), triangles.size());
}

}  // namespace engine
