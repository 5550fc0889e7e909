#pragma once

// How each kind of node puts itself on screen. Each function draws the node alone (not its children),
// in its own coordinates as the context maps them.

#include <string>

#include "engine/render/DrawContext.h"

namespace engine {

class DrawNode;
class FontMetrics;
class Label;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
struct Quad;
namespace ui {
class Layout;
}

void drawSprite(const DrawContext& context, Sprite& sprite);
void drawScale9Sprite(const DrawContext& context, Scale9Sprite& sprite);
void drawLabel(const DrawContext& context, Label& label);
void drawShapes(const DrawContext& context, DrawNode& shapes);
void drawProgressTimer(const DrawContext& context, ProgressTimer& timer);
// The background colour of a layout (drawn beneath its children, the background picture included).
void drawLayoutBackground(const DrawContext& context, ui::Layout& layout);

// A placeholder picture: a flat rectangle in a colour of its own with its frame's name on it (a card's
// rank and suit for a card frame), tinted like the sprite that shows it.
void drawStandIn(const DrawContext& context, const std::string& frameName, const Rect& box,
                 const Color3B& tint, std::uint8_t opacity);
// The flat colour of a placeholder picture.
Color4B standInColor(const std::string& frameName);

// One line of text in a TrueType face (the metrics' face and size, in the node's units), its baseline
// starting at `pen`. Metrics without a face draw nothing.
void drawTextLine(const DrawContext& context, const FontMetrics& metrics, const std::u32string& text,
                  Vec2 pen, float letterSpacing, const Color4B& color, const BlendFunc& blend);

// The texture coordinate of a point of a sprite's content, interpolated over the corners of its quad.
Vec2 quadTexCoord(const Quad& quad, const Vec2& point);

}  // namespace engine
