/*
 * Creates the labels, sprites and buttons of the dice game with their name, text and position
 * already set. Labels and buttons are attached to the parent here, while a sprite is returned
 * loose for the caller to place and add. Sprites and frame changes share one lookup, frameOf.
 */
#include "3_table/taixiu/TaiXiuWidgets.h"

#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"

namespace tx_widgets {

namespace {

constexpr float kTitleSize = 30;

// The game's own sheet is asked first, so its frame wins over one of the same name in another
// loaded sheet.
engine::SpriteFrame* frameOf(const std::string& frame) {
    if (engine::SpriteFrame* own = atlas_cache::getSpriteFrame(kSheet, frame)) return own;
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

}  // namespace

engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text, const std::string& font,
                     float size, const engine::Vec2& at) {
    engine::Label* made = engine::Label::createWithTTF(text, font, size);
    made->setName(name);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

engine::Label* bitmapLabel(engine::Node* parent, const std::string& name, const std::string& text,
                           const std::string& font, const engine::Vec2& at) {
    engine::Label* made = engine::Label::createWithBMFont(font, text);
    made->setName(name);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

engine::Sprite* sprite(const std::string& frame) {
    engine::SpriteFrame* found = frameOf(frame);
    // An unknown frame yields an empty sprite instead of null, so callers can position and add the
    // result without a check.
    return found ? engine::Sprite::createWithSpriteFrame(found) : engine::Sprite::create();
}

void setFrame(engine::Sprite* target, const std::string& frame) {
    if (engine::SpriteFrame* found = frameOf(frame)) target->setSpriteFrame(found);
}

engine::ui::Button* button(engine::Node* parent, const std::string& name, const std::string& frame,
                           const std::string& title, const engine::Vec2& at) {
    engine::ui::Button* made =
        engine::ui::Button::create(frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
    made->setName(name);
    made->setTitleFontName(game_config::__GAMEFONT_ITALIC_BOLD_TTF__);
    made->setTitleFontSize(kTitleSize);
    made->setTitleText(title);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

}  // namespace tx_widgets
