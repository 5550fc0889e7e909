#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Small builders the dice game's widgets share.
namespace tx_widgets {

// The sheet of the dice game's frames.
constexpr const char* kSheet = "tai_xiu.plist";
const engine::Color3B kTextColor(180, 202, 203);
const engine::Color4B kOutline(77, 117, 116, 255);

// A TTF label of that name added to `parent` at `at`.
engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text, const std::string& font,
                     float size, const engine::Vec2& at);
// A bitmap label of that name added to `parent` at `at`.
engine::Label* bitmapLabel(engine::Node* parent, const std::string& name, const std::string& text,
                           const std::string& font, const engine::Vec2& at);
// A sprite of a frame of the dice game's sheet (or, when it has none of that name, of any loaded sheet).
engine::Sprite* sprite(const std::string& frame);
// Shows another frame of the dice game's sheet on the sprite; a missing frame leaves it.
void setFrame(engine::Sprite* sprite, const std::string& frame);
// A button of that name on a sheet frame, added to `parent` at `at`, titled in the board's font.
engine::ui::Button* button(engine::Node* parent, const std::string& name, const std::string& frame,
                           const std::string& title, const engine::Vec2& at);

}  // namespace tx_widgets
