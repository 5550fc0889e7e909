/*
 * Draws one line of text as a quad per glyph, with bitmaps from the glyph atlas and spacing from
 * the font metrics. Bitmaps are measured in pixels while the pen moves in node units, so each
 * glyph's offsets and size are scaled back before its corners are built.
 */
#include <algorithm>
#include <cmath>

#include "engine/label/FontFace.h"
#include "engine/label/FontMetrics.h"
#include "engine/render/Drawables.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {
namespace {

constexpr float kMaxGlyphPixels = 256;

}  // namespace

void drawTextLine(const DrawContext& context, const FontMetrics& metrics, const std::u32string& text,
                  Vec2 pen, float letterSpacing, const Color4B& color, const BlendFunc& blend) {
    FontFace* face = metrics.face();
    const float fontSize = metrics.nominalSize();
    if (!face || text.empty() || !(fontSize > 0) || color.a == 0) return;
    // Glyphs are rasterised at the size they cover on screen, so text stays sharp under scaling.
    const float pixelSize =
        std::min(kMaxGlyphPixels, std::max(1.0f, std::round(fontSize * context.pixelScale())));
    // A 20-unit font at pixel scale 2 is rasterised at 40 pixels, so one glyph pixel is 0.5 units.
    // Past 256 pixels the bitmap stops growing and the quad stretches it.
    const float unit = fontSize / pixelSize;  // node units per glyph pixel
    char32_t previous = 0;
    for (char32_t cp : text) {
        // Kerning and letter spacing belong between two characters, so the first one gets neither.
        if (previous != 0) pen.x += metrics.kerning(previous, cp) + letterSpacing;
        const AtlasGlyph& glyph = context.glyphs.glyph(*face, static_cast<int>(pixelSize), cp);
        // A glyph without a texture adds no quad, but the pen still advances past it.
        if (glyph.texture != 0) {
            const float x1 = pen.x + static_cast<float>(glyph.left) * unit;
            const float y2 = pen.y + static_cast<float>(glyph.top) * unit;
            const float x2 = x1 + static_cast<float>(glyph.width) * unit;
            const float y1 = y2 - static_cast<float>(glyph.height) * unit;
            const DrawVertex corners[4] = {context.vertex({x1, y1}, {glyph.u0, glyph.v1}, color),
                                           context.vertex({x2, y1}, {glyph.u1, glyph.v1}, color),
                                           context.vertex({x1, y2}, {glyph.u0, glyph.v0}, color),
                                           context.vertex({x2, y2}, {glyph.u1, glyph.v0}, color)};
            context.batch.addQuad(glyph.texture, blend, corners);
        }
        pen.x += metrics.advance(cp);
        previous = cp;
    }
}

}  // namespace engine
