#include <algorithm>

#include "engine/draw/Sprite.h"
#include "engine/render/Drawables.h"
#include "engine/render/TextureUpload.h"

namespace engine {

// Blends the texture coordinates along the bottom and top edges by s, then between the two edges
// by t. Only two opposite corners give the box, so the quad is taken to be axis-aligned. For a box
// from x 10 to 30, a point at x 15 gives s = 0.25; points outside are clamped to the edge, and a
// side of zero length counts as 0.
Vec2 quadTexCoord(const Quad& quad, const Vec2& point) {
    const Vec2& low = quad.bottomLeft.position;
    const Vec2& high = quad.topRight.position;
    const float w = high.x - low.x;
    const float h = high.y - low.y;
    const float s = w != 0 ? std::min(1.0f, std::max(0.0f, (point.x - low.x) / w)) : 0;
    const float t = h != 0 ? std::min(1.0f, std::max(0.0f, (point.y - low.y) / h)) : 0;
    const Vec2 bottom = quad.bottomLeft.texCoords * (1 - s) + quad.bottomRight.texCoords * s;
    const Vec2 top = quad.topLeft.texCoords * (1 - s) + quad.topRight.texCoords * s;
    return bottom * (1 - t) + top * t;
}

void drawSprite(const DrawContext& context, Sprite& sprite) {
    if (sprite.isEmpty()) return;
    SpriteFrame* frame = sprite.getSpriteFrame();
    if (frame && frame->isStandIn()) {
        drawStandIn(context, frame->getStandInName(), Rect(Vec2::ZERO, sprite.getContentSize()),
                    sprite.getDisplayedColor(), sprite.getDisplayedOpacity());
        return;
    }
    const unsigned int texture = uploadedTextureName(*sprite.getTexture());
    if (texture == 0) return;
    const Quad& quad = sprite.getQuad();
    // The order is bottom left, bottom right, top left, top right, the same one drawTextLine gives
    // to addQuad.
    const DrawVertex corners[4] = {
        context.vertex(quad.bottomLeft.position, quad.bottomLeft.texCoords, quad.bottomLeft.color),
        context.vertex(quad.bottomRight.position, quad.bottomRight.texCoords, quad.bottomRight.color),
        context.vertex(quad.topLeft.position, quad.topLeft.texCoords, quad.topLeft.color),
        context.vertex(quad.topRight.position, quad.topRight.texCoords, quad.topRight.color)};
    context.batch.addQuad(texture, sprite.getBlendFunc(), corners);
}

}  // namespace engine
