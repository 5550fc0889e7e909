#include <algorithm>

#include "engine/draw/Scale9Sprite.h"
#include "engine/render/Drawables.h"
#include "engine/render/TextureUpload.h"

namespace engine {

void drawScale9Sprite(const DrawContext& context, Scale9Sprite& node) {
    Sprite& picture = *node.getSprite();
    if (picture.isEmpty()) return;
    const Size& content = node.getContentSize();
    SpriteFrame* frame = picture.getSpriteFrame();
    if (frame && frame->isStandIn()) {
        drawStandIn(context, frame->getStandInName(), Rect(Vec2::ZERO, content), node.getDisplayedColor(),
                    node.getDisplayedOpacity());
        return;
    }
    const unsigned int texture = uploadedTextureName(*picture.getTexture());
    if (texture == 0) return;

    // The picture's own grid (caps at their size) and the drawn one (caps shrunk when the node is small).
    const Size original = node.getOriginalSize();
    const Rect insets = node.getCapInsets();
    const bool sliced = node.isScale9Enabled();
    // Insets reaching past the picture would give negative caps, so those count as zero.
    const float left = sliced ? std::max(0.0f, insets.origin.x) : 0;
    const float bottom = sliced ? std::max(0.0f, insets.origin.y) : 0;
    const float right = sliced ? std::max(0.0f, original.width - insets.getMaxX()) : 0;
    const float top = sliced ? std::max(0.0f, original.height - insets.getMaxY()) : 0;
    // A picture 100 wide with caps of 20 and 30 is cut at 0, 20, 70 and 100. Without slicing the
    // cuts are 0, 0, 100 and 100, which leaves the whole picture to the middle cell.
    const float xs[4] = {0, left, original.width - right, original.width};
    const float ys[4] = {0, bottom, original.height - top, original.height};
    Rect slices[9];
    node.getSlices(slices);

    const Color4B color = tinted(Color4B::WHITE, node.getDisplayedColor(), node.getDisplayedOpacity());
    const Quad& quad = picture.getQuad();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Slices are numbered row by row, matching the order of ys, where row 0 is the bottom.
            const Rect& out = slices[row * 3 + col];
            // Missing caps, or a node too small for its middle, leave empty cells that need no
            // quad.
            if (out.size.width <= 0 || out.size.height <= 0) continue;
            const Vec2 from(xs[col], ys[row]);
            const Vec2 to(xs[col + 1], ys[row + 1]);
            const float x1 = out.origin.x, y1 = out.origin.y;
            const float x2 = x1 + out.size.width, y2 = y1 + out.size.height;
            const DrawVertex corners[4] = {
                context.vertex({x1, y1}, quadTexCoord(quad, from), color),
                context.vertex({x2, y1}, quadTexCoord(quad, {to.x, from.y}), color),
                context.vertex({x1, y2}, quadTexCoord(quad, {from.x, to.y}), color),
                context.vertex({x2, y2}, quadTexCoord(quad, to), color)};
            context.batch.addQuad(texture, picture.getBlendFunc(), corners);
        }
    }
}

}  // namespace engine
