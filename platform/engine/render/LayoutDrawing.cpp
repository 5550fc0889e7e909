/*
 * Fills a layout's content box with its background colour, as a flat rectangle or as a single quad
 * with different colours at top and bottom. Any type other than NONE and SOLID is drawn as a
 * gradient.
 */
#include "engine/render/Drawables.h"
#include "engine/ui/Layout.h"

namespace engine {

void drawLayoutBackground(const DrawContext& context, ui::Layout& layout) {
    using ColorType = ui::Layout::BackGroundColorType;
    if (layout.getBackGroundColorType() == ColorType::NONE) return;
    const Size& size = layout.getContentSize();
    const Color3B& tint = layout.getDisplayedColor();
    const std::uint8_t opacity = layout.getDisplayedOpacity();
    const std::uint8_t alpha = layout.getBackGroundColorOpacity();
    const Color4B start = tinted(Color4B(layout.getBackGroundColor(), alpha), tint, opacity);
    if (layout.getBackGroundColorType() == ColorType::SOLID) {
        context.fillRect(Rect(Vec2::ZERO, size), start, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        return;
    }
    // A gradient runs from the start colour at the top to the end colour at the bottom.
    const Color4B end = tinted(Color4B(layout.getBackGroundEndColor(), alpha), tint, opacity);
    // The first two corners lie at y = 0, the bottom edge, so they take the end colour. GL
    // interpolates between the corners, which gives an even mix at half height.
    const DrawVertex corners[4] = {context.vertex({0, 0}, {0, 0}, end),
                                   context.vertex({size.width, 0}, {0, 0}, end),
                                   context.vertex({0, size.height}, {0, 0}, start),
                                   context.vertex({size.width, size.height}, {0, 0}, start)};
    // Texture 0 means plain colour, so the texture coordinates can all be zero.
    context.batch.addQuad(0, BlendFunc::ALPHA_NON_PREMULTIPLIED, corners);
}

}  // namespace engine
