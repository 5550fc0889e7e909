/*
 * Turns rectangles, polygons and lines into coloured triangles and adds them to the batch with
 * texture 0, which draws plain colour. They reach the screen only once the batch is flushed.
 */
#include "engine/render/DrawContext.h"

#include <vector>

namespace engine {

void DrawContext::fillRect(const Rect& rect, const Color4B& color, const BlendFunc& blend) const {
    const float x1 = rect.origin.x, y1 = rect.origin.y;
    const float x2 = x1 + rect.size.width, y2 = y1 + rect.size.height;
    const DrawVertex corners[4] = {vertex({x1, y1}, {0, 0}, color), vertex({x2, y1}, {1, 0}, color),
                                   vertex({x1, y2}, {0, 1}, color), vertex({x2, y2}, {1, 1}, color)};
    batch.addQuad(0, blend, corners);
}

void DrawContext::fillPolygon(const Vec2* points, std::size_t count, const Color4B& color,
                              const BlendFunc& blend) const {
    if (count < 3) return;
    std::vector<DrawVertex> triangles;
    triangles.reserve((count - 2) * 3);
    const DrawVertex first = vertex(points[0], {0, 0}, color);
    // Builds a fan around the first point: 5 points give 3 triangles, or 9 vertices. The outline
    // should be convex, since a fan can spill outside a concave one.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        triangles.push_back(first);
        triangles.push_back(vertex(points[i], {0, 0}, color));
        triangles.push_back(vertex(points[i + 1], {0, 0}, color));
    }
    batch.addTriangles(0, blend, triangles.data(), triangles.size());
}

void DrawContext::strokeLine(const Vec2& from, const Vec2& to, float width, const Color4B& color,
                             const BlendFunc& blend) const {
    const Vec2 along = to - from;
    const float length = along.length();
    // Also guards the division by length below.
    if (length <= 0 || width <= 0) return;
    // The direction turned a quarter and scaled to half the width. From (0, 0) to (10, 0) with
    // width 4 it is (0, 2), so the quad spans y from -2 to 2.
    const Vec2 side = Vec2(-along.y, along.x) * (width / 2 / length);
    const DrawVertex corners[4] = {vertex(from - side, {0, 0}, color), vertex(to - side, {0, 0}, color),
                                   vertex(from + side, {0, 0}, color), vertex(to + side, {0, 0}, color)};
    batch.addQuad(0, blend, corners);
}

// Opacity affects only alpha: alpha 200 at opacity 128 gives 25600 / 255 = 100, rounded down.
Color4B tinted(const Color4B& color, const Color3B& displayedColor, std::uint8_t displayedOpacity) {
    const auto mul = [](int a, int b) { return static_cast<std::uint8_t>(a * b / 255); };
    return Color4B(mul(color.r, displayedColor.r), mul(color.g, displayedColor.g),
                   mul(color.b, displayedColor.b), mul(color.a, displayedOpacity));
}

}  // namespace engine
