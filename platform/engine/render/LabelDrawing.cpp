/*
 * Draws a label either as quads cut from a bitmap font's page or as TrueType lines through
 * drawTextLine(). drawLabel() tries the page first; without one, drawingMetrics() supplies a
 * substitute face if the label's metrics have none. TrueType text is painted in passes, shadow
 * first, then outline, then the text itself, so each covers the one before. Both ways take the
 * lines from the label's own layout and count down from the top, since y grows upwards.
 */
#include <unordered_set>

#include "engine/base/Director.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"
#include "engine/label/FontFace.h"
#include "engine/label/Label.h"
#include "engine/render/Drawables.h"
#include "engine/render/TextureUpload.h"

namespace engine {
namespace {

// The page picture of a bitmap font label, next to its .fnt file; a missing one is looked for once.
Texture2D* bitmapPage(const Label& label) {
    // Shared by all labels and kept for the life of the process, so a page that turns up later
    // under the same path is not tried again.
    static std::unordered_set<std::string> missing;
    const std::string& pageFile = label.getFontMetrics().pageFile();
    if (pageFile.empty()) return nullptr;
    const std::string fnt = FileUtils::getInstance()->fullPathForFilename(label.getBMFontFilePath());
    const std::size_t slash = fnt.rfind('/');
    // The slash is kept: "fonts/a.fnt" with page "a.png" gives "fonts/a.png". Without a slash the
    // page name stands alone.
    const std::string page = (slash == std::string::npos ? std::string() : fnt.substr(0, slash + 1)) + pageFile;
    if (missing.count(page)) return nullptr;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(page);
    if (!texture) missing.insert(page);
    return texture;
}

// A bitmap font's text, each character cut from its page.
void drawBitmapText(const DrawContext& context, Label& label, Texture2D& page, const Color4B& color) {
    const unsigned int texture = uploadedTextureName(page);
    if (texture == 0) return;
    const FontMetrics& metrics = label.getFontMetrics();
    const TextLayout& layout = label.getTextLayout();
    const float pageWidth = static_cast<float>(page.getPixelsWide());
    const float pageHeight = static_cast<float>(page.getPixelsHigh());
    const float top = label.getContentSize().height - label.getTextOffsetY();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // The pen starts at the top of the line, not at its baseline, because the glyph offsets
        // below are taken downwards from there.
        Vec2 pen(label.getLineOffsetX(static_cast<int>(i)), top - layout.lineHeight * static_cast<float>(i));
        char32_t previous = 0;
        for (char32_t cp : layout.lines[i].text) {
            // Kerning and extra spacing go between two characters only; 0 marks the start of a
            // line.
            if (previous != 0) pen.x += metrics.kerning(previous, cp) + label.getAdditionalKerning();
            if (const FontMetrics::BitmapGlyph* glyph = metrics.bitmapGlyph(cp)) {
                // y2 is the upper edge: with the pen at 100, a yOffset of 4 and a height of 20,
                // the glyph spans 96 down to 76.
                const float x1 = pen.x + glyph->xOffset, y2 = pen.y - glyph->yOffset;
                const float x2 = x1 + glyph->width, y1 = y2 - glyph->height;
                const float u0 = glyph->x / pageWidth, u1 = (glyph->x + glyph->width) / pageWidth;
                const float v0 = glyph->y / pageHeight, v1 = (glyph->y + glyph->height) / pageHeight;
                // v grows downwards in the page picture, so the lower corners take v1 and the
                // upper ones v0.
                const DrawVertex corners[4] = {
                    context.vertex({x1, y1}, {u0, v1}, color), context.vertex({x2, y1}, {u1, v1}, color),
                    context.vertex({x1, y2}, {u0, v0}, color), context.vertex({x2, y2}, {u1, v0}, color)};
                context.batch.addQuad(texture, label.getBlendFunc(), corners);
            }
            // Runs for characters without a picture too, so they still take up their advance.
            pen.x += metrics.advance(cp);
            previous = cp;
        }
    }
}

// A bitmap font without a readable page is drawn in the default face at the font's size.
std::shared_ptr<const FontMetrics> drawingMetrics(const Label& label) {
    const FontMetrics& metrics = label.getFontMetrics();
    // Null tells the caller that the label's own metrics already have a face.
    if (metrics.face()) return nullptr;
    return FontMetrics::trueType(FontFace::open(FontFace::defaultFontFile()), metrics.nominalSize());
}

}  // namespace

void drawLabel(const DrawContext& context, Label& label) {
    const TextLayout& layout = label.getTextLayout();
    if (layout.lines.empty()) return;
    if (label.isBitmapFont()) {
        if (Texture2D* page = bitmapPage(label)) {
            drawBitmapText(context, label, *page,
                           tinted(label.getTextColor(), label.getDisplayedColor(), label.getDisplayedOpacity()));
            return;
        }
    }
    // Held until the end of the function, because `metrics` refers into it.
    const std::shared_ptr<const FontMetrics> substitute = drawingMetrics(label);
    const FontMetrics& metrics = substitute ? *substitute : label.getFontMetrics();
    if (!metrics.face()) return;

    const Color3B& tint = label.getDisplayedColor();
    const std::uint8_t opacity = label.getDisplayedOpacity();
    const float top = label.getContentSize().height - label.getTextOffsetY();
    const auto pass = [&](const Vec2& shift, const Color4B& color) {
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            // i + 1 gives the bottom of line i, and the baseline is counted up from there: top 60,
            // line height 20 and baseline 5 put the lines at 45 and 25. The label's own metrics
            // are used even with a substitute face, so lines stay where the layout put them.
            const float baseline =
                top - layout.lineHeight * static_cast<float>(i + 1) + label.getFontMetrics().baseline();
            const Vec2 pen(label.getLineOffsetX(static_cast<int>(i)) + shift.x, baseline + shift.y);
            drawTextLine(context, metrics, layout.lines[i].text, pen, label.getAdditionalKerning(),
                         tinted(color, tint, opacity), label.getBlendFunc());
        }
    };
    if (label.isShadowEnabled()) {
        const Size& offset = label.getShadowOffset();
        pass(Vec2(offset.width, offset.height), label.getShadowColor());
    }
    // A bitmap font label drawn in the substitute face may have a shadow but gets no outline.
    if (label.isOutlineEnabled() && !label.isBitmapFont()) {
        const float w = static_cast<float>(label.getOutlineSize());
        // The outline is the text itself repeated in eight directions, so each enabled outline
        // costs eight more passes.
        const Vec2 around[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const Vec2& shift : around) pass(shift, label.getOutlineColor());
    }
    pass(Vec2::ZERO, label.getTextColor());
}

}  // namespace engine
