/*
 * Turns the primitives recorded in a DrawNode into filled polygons and stroked lines on the
 * DrawContext, in the order they are stored. Round shapes are first approximated as rings of
 * points, which are then filled or outlined like other polygons. Both colours of a primitive are
 * tinted with the node's displayed colour and opacity before its shape is looked at. The whole
 * node shares one blend function and one hairline width.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw/DrawNode.h"
#include "engine/render/Drawables.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The segment count is held to 3..4096, so a request for 0 still gives a triangle. The first point
// is not repeated at the end: with 4 segments and angle 0 the points lie at 0, 90, 180 and 270
// degrees, and strokeOutline closes the ring itself.
std::vector<Vec2> circlePoints(const Vec2& centre, float radius, float angle, unsigned int segments) {
    const unsigned int n = std::max(3u, std::min(segments, 4096u));
    std::vector<Vec2> points;
    points.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        const float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    return points;
}

// Segments enough for a round edge at this size on screen.
unsigned int roundSegments(const DrawContext& context, float radius) {
    // A radius that covers 5 pixels gets 12 segments, one of 60 pixels gets 60, and one of 500
    // stops at 128.
    const float pixels = radius * context.pixelScale();
    return static_cast<unsigned int>(std::min(128.0f, std::max(12.0f, pixels)));
}

void strokeOutline(const DrawContext& context, const std::vector<Vec2>& points, float width,
                   const Color4B& color, const BlendFunc& blend) {
    // The modulo joins the last point back to the first; an empty list draws nothing.
    for (std::size_t i = 0; i < points.size(); ++i) {
        context.strokeLine(points[i], points[(i + 1) % points.size()], width, color, blend);
    }
}

}  // namespace

void drawShapes(const DrawContext& context, DrawNode& shapes) {
    const Color3B& tint = shapes.getDisplayedColor();
    const std::uint8_t opacity = shapes.getDisplayedOpacity();
    const BlendFunc& blend = shapes.getBlendFunc();
    // One screen pixel in node units: at a pixel scale of 2 this is 0.5, which the scale brings
    // back to 1. The floor of 0.0001 prevents a division by zero for a node scaled down to
    // nothing.
    const float hairline = 1 / std::max(0.0001f, context.pixelScale());
    for (const DrawNode::Primitive& p : shapes.getPrimitives()) {
        const Color4B fill = tinted(Color4B(p.fillColor), tint, opacity);
        const Color4B border = tinted(Color4B(p.borderColor), tint, opacity);
        switch (p.shape) {
            case DrawNode::Shape::DOT: {
                const auto points = circlePoints(p.points[0], p.radius, 0, roundSegments(context, p.radius));
                context.fillPolygon(points.data(), points.size(), fill, blend);
                break;
            }
            case DrawNode::Shape::SOLID_CIRCLE: {
                const auto points = circlePoints(p.points[0], p.radius, p.angle, p.segments);
                context.fillPolygon(points.data(), points.size(), fill, blend);
                break;
            }
            case DrawNode::Shape::CIRCLE:
                strokeOutline(context, circlePoints(p.points[0], p.radius, p.angle, p.segments), hairline,
                              border, blend);
                break;
            case DrawNode::Shape::RECT:
                strokeOutline(context, p.points, hairline, border, blend);
                break;
            case DrawNode::Shape::SOLID_RECT:
                context.fillPolygon(p.points.data(), p.points.size(), fill, blend);
                break;
            case DrawNode::Shape::SEGMENT: {
                // The radius is half the thickness, so the body is twice as wide, and a disc of
                // the same radius on each end point rounds the ends off.
                context.strokeLine(p.points[0], p.points[1], 2 * p.radius, fill, blend);
                for (const Vec2& end : p.points) {
                    const auto cap = circlePoints(end, p.radius, 0, roundSegments(context, p.radius));
                    context.fillPolygon(cap.data(), cap.size(), fill, blend);
                }
                break;
            }
            case DrawNode::Shape::LINE:
                context.strokeLine(p.points[0], p.points[1], hairline, border, blend);
                break;
            case DrawNode::Shape::POLYGON:
                // The fill goes first so that the border lies on top of it. Either part is left
                // out when it is fully transparent. Unlike the hairline, the border width is in
                // node units and grows with the node's scale.
                if (fill.a > 0) context.fillPolygon(p.points.data(), p.points.size(), fill, blend);
                if (p.borderWidth > 0 && border.a > 0 && p.points.size() >= 2)
                    strokeOutline(context, p.points, p.borderWidth, border, blend);
                break;
        }
    }
}

}  // namespace engine
