/*
 * Drives a status text and a countdown label, two children of the same parent. build must run
 * before the other methods, which use the widgets it creates. show picks the text and the starting
 * seconds; tick, given the time passed, then lowers the number and hides only the label at the
 * end, leaving the text in place.
 */
#include "3_table/shedding/RoomStatusSign.h"

#include <string>

#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Node.h"
#include "5_services/images/atlas_cache.h"

namespace shedding {
namespace {

const char* const kTexts[4] = {"text_bandangchoi.png", "text_chonguoichoi.png", "text_doivanmoibatdau.png",
                               "text_vanmoibatdausau.png"};

}  // namespace

void RoomStatusSign::build(engine::Node* parent, int z) {
    text_ = engine::Sprite::create();
    text_->setName("statusText");
    text_->setVisible(false);
    parent->addChild(text_, z);
    count_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    count_->setName("statusCountdown");
    count_->setVisible(false);
    parent->addChild(count_, z);
}

void RoomStatusSign::show(int kind, float seconds, float centreX, float y, float rise) {
    seconds_ = seconds;
    const bool shown = kind >= 0 && kind < 4;
    text_->setVisible(shown);
    if (shown) {
        // The text of the status sheet, or a frame of that name wherever it was registered.
        if (engine::SpriteFrame* found = atlas_cache::getSpriteFrame("text.plist", kTexts[kind])) {
            text_->setSpriteFrame(found);
        } else {
            text_->setSpriteFrame(kTexts[kind]);
        }
    }
    count_->setVisible(seconds >= 0);
    if (seconds > 0) {
        text_->setPosition(engine::Vec2(centreX - 32, y));
        // The cast drops the fraction: 4.9 shows as 4, and during the last second the label reads
        // 0.
        count_->setString(std::to_string(static_cast<int>(seconds)));
        // The width is that of the frame set above, so the frame has to be chosen first. With
        // centreX 400 and a text 200 wide, the text goes to 368 and the count to 368 + 100 + 32 =
        // 500.
        count_->setPosition(engine::Vec2(text_->getPositionX() + text_->getContentSize().width * 0.5f + 32, y + rise));
    } else {
        text_->setPosition(engine::Vec2(centreX, y));
    }
}

// seconds_ is kept, so tick goes on counting, but it never makes the label visible again; only
// show does.
void RoomStatusSign::hide() {
    text_->setVisible(false);
    count_->setVisible(false);
}

void RoomStatusSign::tick(float dt) {
    if (seconds_ > 0) {
        seconds_ -= dt;
        if (seconds_ > 0) {
            count_->setString(std::to_string(static_cast<int>(seconds_)));
            return;
        }
    }
    // Over, or started at 0: nothing is left to count.
    seconds_ = 0;
    count_->setVisible(false);
}

}  // namespace shedding
