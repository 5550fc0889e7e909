/*
 * Shows a status picture with an optional countdown on a table screen. attach creates both nodes
 * and has to run before show, which uses them without a null test. show picks the picture, places
 * both nodes and stores the seconds, which update then counts down on each call until the number
 * hides; the picture stays until another show.
 */
#include "table/RoomStatusSign.h"

#include <algorithm>
#include <string>

#include "core/atlas_cache.h"
#include "core/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"

const char* RoomStatusSign::frameOf(int kind) {
    switch (kind) {
        case 0: return "text_bandangchoi.png";
        case 1: return "text_chonguoichoi.png";
        case 2: return "text_doivanmoibatdau.png";
        case 3: return "text_vanmoibatdausau.png";
        default: return nullptr;
    }
}

void RoomStatusSign::attach(engine::Node* screen, int z) {
    sprite_ = engine::Sprite::create();
    sprite_->setVisible(false);
    screen->addChild(sprite_, z, "roomSprite");
    countdown_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    countdown_->setVisible(false);
    screen->addChild(countdown_, z, "roomCountdown");
}

void RoomStatusSign::show(int kind, float seconds, float y) {
    seconds_ = seconds;
    const char* frame = frameOf(kind);
    engine::SpriteFrame* picture = frame ? atlas_cache::getSpriteFrame("text.plist", frame) : nullptr;
    // The picture is set before the layout below, because the countdown's place is worked out from
    // the sprite's width.
    if (picture) sprite_->setSpriteFrame(picture);
    sprite_->setVisible(frame != nullptr);
    countdown_->setVisible(frame != nullptr && seconds > 0);
    const float W = engine::Director::getInstance()->getWinSize().width;
    if (seconds > 0) {
        // With W = 1280 and a picture 200 wide at scale 1, the sprite sits at x = 608 and the
        // number at 608 + 100 + 32 = 740.
        sprite_->setPosition(W / 2 - 32, y);
        countdown_->setPosition(sprite_->getPositionX() + sprite_->getContentSize().width / 2 + 32, y + 5);
        countdown_->setString(std::to_string(static_cast<int>(seconds)));
    } else {
        sprite_->setPosition(W / 2, y);
    }
}

void RoomStatusSign::update(float dt) {
    // With no countdown running this returns before touching the label, so update may be called
    // even before attach.
    if (seconds_ <= 0) return;
    seconds_ -= dt;
    // The cast drops the fraction, so 4.9 reads "4" and the last second reads "0"; max keeps an
    // overshoot below zero from being shown.
    countdown_->setString(std::to_string(static_cast<int>(std::max(seconds_, 0.0f))));
    if (seconds_ <= 0) {
        seconds_ = 0;
        countdown_->setVisible(false);
    }
}
