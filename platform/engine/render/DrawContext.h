#pragma once

#include <cmath>
#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawBatch.h"

namespace engine {

class GlyphAtlas;

// What a drawable needs to put itself on screen: the batch, the glyph atlas and the map from its own
// coordinates to frame pixels.
struct DrawContext {
    DrawBatch& batch;
    GlyphAtlas& glyphs;
    AffineTransform toFrame;

    DrawVertex vertex(const Vec2& point, const Vec2& texCoord, const Color4B& color) const {
        const Vec2 p = toFrame.apply(point);
        DrawVertex v;
        v.x = p.x;
        v.y = p.y;
        v.u = texCoord.x;
        v.v = texCoord.y;
        v.color = color;
        return v;
    }

    // Frame pixels per unit of the node's own space (the mean of both axes).
    float pixelScale() const { return std::sqrt(std::fabs(toFrame.a * toFrame.d - toFrame.b * toFrame.c)); }

    // A rectangle of the node's space in one colour, or with a texture's rectangle of coordinates.
    void fillRect(const Rect& rect, const Color4B& color, const BlendFunc& blend) const;
    // A convex polygon (a fan from its first corner) in one colour.
    void fillPolygon(const Vec2* points, std::size_t count, const Color4B& color,
                     const BlendFunc& blend) const;
    // A straight stroke of the given width (in the node's units) between two points.
    void strokeLine(const Vec2& from, const Vec2& to, float width, const Color4B& color,
                    const BlendFunc& blend) const;
};

// Colour of a drawable: its own colour tinted by the node's displayed colour and opacity.
Color4B tinted(const Color4B& color, const Color3B& displayedColor, std::uint8_t displayedOpacity);

}  // namespace engine
