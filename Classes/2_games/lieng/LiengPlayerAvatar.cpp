/*
 * Draws what belongs to one seat: the last decision, the bet with chips flying to the pot, the
 * hand's name or points, and the gold won or lost. init() builds the children once, placed
 * relative to the seat, and the show methods then only change texts, frames and visibility or
 * start actions. The layer starts hidden, and each show method makes it visible.
 * LiengConfig::initGeometry must run before init(), which copies the points.
 */
#include "2_games/lieng/LiengPlayerAvatar.h"

#include <random>
#include <string>

#include "5_services/ConstString.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "2_games/lieng/LiengConfig.h"

namespace {

const char* decisionFrame(int d) {
    switch (d) {
        case LiengPlayerAvatar::RAISE: return "to.png";
        case LiengPlayerAvatar::CALL: return "theo.png";
        case LiengPlayerAvatar::FOLD: return "up_bo.png";
        default: return nullptr;
    }
}

// The numbers are those of lieng_hand::Category; its kPoints (-1) falls to the default and has no
// image.
const char* categoryFrame(int type) {
    switch (type) {
        case 1: return "lieng_text.png";
        case 2: return "sanh.png";
        case 3: return "sap.png";
        default: return nullptr;
    }
}

// A uniform draw in [0, 1) for the chips' scatter.
float unitRandom() {
    // Seeded once, on the first call, and kept, so successive draws continue one sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

LiengPlayerAvatar* LiengPlayerAvatar::createPlayerAvatar(int place) {
    return engine::createAutoreleased<LiengPlayerAvatar>(place);
}

bool LiengPlayerAvatar::init(int place) {
    if (!engine::Layer::init()) return false;
    // Must precede the array reads below, which use the place as an index.
    if (place < 0 || place >= 5) return false;
    place_ = place;
    const auto index = static_cast<std::size_t>(place);
    const engine::Vec2 seat = LiengConfig::__POSITION__[index];
    // The layer itself sits at the seat, so its children need the cards' middle as an offset from
    // there.
    const engine::Vec2 d = LiengConfig::__POSITION_MIDDLE_DEALCARD__[index] - seat;
    const float PW = game_config::__PLAYER_CONTENTSIZE__.width;
    const float CH = game_config::__CARD_SIZE__.height;
    setPosition(seat);
    setVisible(false);

    panel_ = engine::Sprite::createWithSpriteFrameName("bg_point_text.png");
    panel_->setScale(0.8f);
    panel_->setPosition(d.x, d.y - panel_->getContentSize().height * 0.5f);
    panel_->setVisible(false);
    addChild(panel_, 10, "pointPanel");

    category_ = engine::Sprite::createWithSpriteFrameName("lieng_text.png");
    category_->setPosition(d.x, panel_->getPositionY());
    category_->setVisible(false);
    addChild(category_, 11, "category");

    points_ = engine::Label::createWithBMFont(game_config::__DIEM_FONT__, "");
    points_->setScale(0.75f);
    points_->setPosition(panel_->getPosition());
    points_->setVisible(false);
    addChild(points_, 11, "points");

    decision_ = engine::Sprite::createWithSpriteFrameName("to.png");
    const engine::Size decisionSize = decision_->getContentSize();
    // The own decision goes left of the seat, leaving half an image width between them; at the
    // other places it goes below the middle of the cards.
    if (place == 0)
        decision_->setPosition(-PW * 0.5f - decisionSize.width, 0);
    else
        decision_->setPosition(d.x, d.y - 38.1f - decisionSize.height * 0.5f);
    decision_->setVisible(false);
    addChild(decision_, 0, "decision");

    coin_ = engine::Sprite::createWithSpriteFrameName("coin_3cay.png");
    coin_->setScale(0.8f);
    const float coinHalf = coin_->getContentSize().height * 0.5f;
    // The three cases differ because the cards sit 15 above the seat at place 0, 15 below it at
    // the side places and 30 below it at the top ones. Measured from the cards' middle, the coin
    // comes out the same way in all of them: 0.6 of the card height (times 0.8 away from place 0)
    // plus half the coin, less 15.
    float coinY = CH * 0.6f * 0.8f - 45 + coinHalf;  // the top places
    if (place == 0) coinY = CH * 0.6f + coinHalf;
    if (place == 1 || place == 4) coinY = CH * 0.6f * 0.8f - 30 + coinHalf;
    coin_->setPosition(d.x, coinY);
    coin_->setVisible(false);
    addChild(coin_, 0, "betCoin");

    betLabel_ = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, "");
    // The left anchor keeps the start of the amount on the coin whatever its length.
    betLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    betLabel_->setPosition(coin_->getPositionX() - coin_->getContentSize().width * 0.2f, coinY + 5);
    addChild(betLabel_, 0, "betLabel");

    plus_ = engine::Label::createWithBMFont(game_config::__COIN_PLUS_FONT__, "");
    plus_->setVisible(false);
    addChild(plus_, 20, "goldPlus");
    minus_ = engine::Label::createWithBMFont(game_config::__COIN_MINUS_FONT__, "");
    addChild(minus_, 20, "goldMinus");

    // Taken by reference, so that the new sprite is stored in the array.
    for (auto& chip : chips_) {
        chip = engine::Sprite::createWithSpriteFrameName("tay_nam.png");
        chip->setScale(0.6f);
        chip->setVisible(false);
        addChild(chip, 0, "chip");
    }
    return true;
}

void LiengPlayerAvatar::showUserDecision(int d) {
    setVisible(true);
    const char* frame = decisionFrame(d);
    // A value without an image hides the sprite, which keeps its old frame.
    decision_->setVisible(frame != nullptr);
    if (frame) decision_->setSpriteFrame(frame);
}

void LiengPlayerAvatar::showUserMoney(int32_t amount) {
    setVisible(true);
    coin_->setVisible(amount >= 0);
    betLabel_->setString(Utils::checkDisplayMoney(amount));

    const float PW = game_config::__PLAYER_CONTENTSIZE__.width;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The chips are children of this layer, so the window point near the centre has to be turned
    // into its coordinates before they can move to it.
    const engine::Vec2 pot = convertToNodeSpace(engine::Vec2(window.width / 2 - 35, window.height / 2));
    for (engine::Sprite* chip : chips_) {
        // A second bet may come while chips are still flying; without this the old flight would
        // run along with the new one.
        chip->stopAllActions();
        // Twice a draw in [0, 1) minus 1 lies in [-1, 1), so the chips scatter up to half a player
        // width from the seat's centre.
        chip->setPosition(PW * 0.5f * (2 * unitRandom() - 1), PW * 0.5f * (2 * unitRandom() - 1));
        chip->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f + 0.5f * unitRandom()), engine::Show::create(),
            engine::EaseOut::create(engine::MoveTo::create(0.6f, pot), 1.8f), engine::Hide::create()));
    }
}

void LiengPlayerAvatar::showSuite(int type, int points) {
    setVisible(true);
    // Place 0 can also belong to someone else when the player only watches, so the full-size panel
    // also needs an own seat in the match.
    const bool ownHand = place_ == 0 && LiengConfig::__MY_INDEX__ >= 0;
    panel_->setScale(ownHand ? 1.0f : 0.8f);
    panel_->setVisible(true);
    const char* frame = categoryFrame(type);
    category_->setVisible(frame != nullptr);
    if (frame) category_->setSpriteFrame(frame);
    // A label from lieng_hand has either a category with points -1 or category -1 with points from
    // 0 to 9, so just one of the two shows.
    points_->setVisible(points >= 0);
    if (points >= 0)
        points_->setString(std::to_string(points) + " " +
                           ConstString::getInstance()->getString("POINT"));
}

void LiengPlayerAvatar::showGoldRs(int64_t amount) {
    setVisible(true);
    for (engine::Label* label : {plus_, minus_}) {
        label->stopAllActions();
        // MoveBy is relative: without this each result would start 50 higher than the last. From
        // -15 the text rises to 35.
        label->setPositionY(-15);
    }
    engine::Label* shown = amount < 0 ? minus_ : plus_;
    // A negative number brings its own sign, so only the other case adds one; zero reads "+0".
    shown->setString(amount < 0 ? std::to_string(amount) : "+" + std::to_string(amount));
    shown->setVisible(true);
    engine::Label* plus = plus_;
    engine::Label* minus = minus_;
    // The text waits 0.8 seconds, rises for 1.5 and stays for 1, so it is hidden after 3.3
    // seconds.
    shown->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::MoveBy::create(1.5f, engine::Vec2(0, 50)),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([plus, minus] {
            plus->setVisible(false);
            minus->setVisible(false);
        })));
}

void LiengPlayerAvatar::reset() {
    setVisible(false);
    decision_->setVisible(false);
    betLabel_->setString("");
    plus_->setString("");
    minus_->setString("");
    coin_->setVisible(false);
    for (engine::Sprite* chip : chips_) chip->setVisible(false);
    panel_->setVisible(false);
    category_->setVisible(false);
    points_->setVisible(false);
    points_->setString("");
}
