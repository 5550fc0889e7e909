#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
namespace ui {
class TextField;
}
}  // namespace engine

// One input row of the lobby's forms: the plate "input.png" of `plateSize` centred on `centre`, its label
// right-aligned 10 points left of it, and a text field on the plate.
struct InputRow {
    const char* name;         // the field's name, for scripts
    std::string label;
    engine::Vec2 centre;
    engine::Size plateSize;
    std::string placeholder;
    float fontSize = 24;
    bool password = false;
    int maxLength = 0;        // 0: no limit
    std::string captionFont;  // a bitmap font for the label; empty: the game's TrueType font at 24
};
engine::ui::TextField* addInputRow(engine::Node* panel, const InputRow& row);
