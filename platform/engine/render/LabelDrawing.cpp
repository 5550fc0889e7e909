#include "engine/label/FontFace.h"
#include "engine/label/Label.h"
#include "engine/render/Drawables.h"

namespace engine {
namespace {

// Bitmap fonts carry no outlines here; their text is drawn in the default face at the font's size.
std::shared_ptr<const FontMetrics> drawingMetrics(const Label& label) {
    const FontMetrics& metrics = label.getFontMetrics();
    if (metrics.face()) return nullptr;
    return FontMetrics::trueType(FontFace::open(FontFace::defaultFontFile()), metrics.nominalSize());
}

}  // namespace

void drawLabel(const DrawContext& context, Label& label) {
    const TextLayout& layout = label.getTextLayout();
    if (layout.lines.empty()) return;
    const std::shared_ptr<const FontMetrics> substitute = drawingMetrics(label);
    const FontMetrics& metrics = substitute ? *substitute : label.getFontMetrics();
    if (!metrics.face()) return;

    const Color3B& tint = label.getDisplayedColor();
    const std::uint8_t opacity = label.getDisplayedOpacity();
    const float top = label.getContentSize().height - label.getTextOffsetY();
    const auto pass = [&](const Vec2& shift, const Color4B& color) {
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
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
    if (label.isOutlineEnabled() && !label.isBitmapFont()) {
        const float w = static_cast<float>(label.getOutlineSize());
        const Vec2 around[8] = {{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (const Vec2& shift : around) pass(shift, label.getOutlineColor());
    }
    pass(Vec2::ZERO, label.getTextColor());
}

}  // namespace engine
