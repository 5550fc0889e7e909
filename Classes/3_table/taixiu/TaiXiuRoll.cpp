// The dice layer's roll: the bowl's shake, the dice, the winning side and the payout.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "4_net/GameTransition.h"
#include "5_services/SoundName.h"
#include "5_services/Utils.h"
#include "5_services/images/atlas_cache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "3_table/taixiu/TaiXiuDice.h"
#include "3_table/taixiu/TaiXiuLayer.h"
#include "3_table/taixiu/TaiXiuPayout.h"
#include "3_table/taixiu/TaiXiuWidgets.h"
#include "6_state/user_info.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"

namespace {

constexpr const char* kShakeAnimation = "ANIMATION_KEY";
constexpr int kShakeFrames = 39;
constexpr float kDiceRadius = 35;

// The generator is seeded once, on the first call, and shared by every later draw.
std::mt19937& randomSource() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

// Both ends are included, and low must not exceed high.
int randomBetween(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(randomSource());
}

// Builds the animation on the first call and afterwards returns the one kept in the cache. With
// all 39 frames at 0.06 s each it runs for 2.34 s; a frame the atlas does not return is skipped,
// which shortens it.
engine::Animation* shakeAnimation() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* kept = cache->getAnimation(kShakeAnimation)) return kept;
    engine::Animation* animation = engine::Animation::create();
    for (int i = 1; i <= kShakeFrames; ++i) {
        engine::SpriteFrame* frame = atlas_cache::getSpriteFrame("ani_xs.plist", "ani_xs" + std::to_string(i) + ".png");
        if (frame) animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(0.06f);
    animation->setLoops(1);
    cache->addAnimation(animation, kShakeAnimation);
    return animation;
}

// 24 diagonal moves that end where they began: eight swings, each out, through and back, on the two
// diagonals in turn.
engine::FiniteTimeAction* bowlShake() {
    std::vector<engine::FiniteTimeAction*> moves;
    for (int swing = 0; swing < 8; ++swing) {
        const engine::Vec2 step = swing % 2 == 0 ? engine::Vec2(5, 5) : engine::Vec2(-5, 5);
        // The three steps cancel out (5 - 10 + 5) and take 0.2 s, so the eight swings last 1.6 s.
        moves.push_back(engine::MoveBy::create(0.05f, step));
        moves.push_back(engine::MoveBy::create(0.1f, step * -2));
        moves.push_back(engine::MoveBy::create(0.05f, step));
    }
    return engine::Sequence::create(moves);
}

}  // namespace

void TaiXiuLayer::playAnim(const connection_object& obj) {
    // Both labels show the smaller total: with 5000 on one side and 3000 on the other, both read
    // 3000. The stored totals stay as they are.
    const int32_t smaller = std::min(totalTai_, totalXiu_);
    totalTaiLabel_->setString(Utils::formatNumberDisplay(smaller));
    totalXiuLabel_->setString(Utils::formatNumberDisplay(smaller));
    if (obj.containsKey("dices")) showResultEffect(obj.getInt("dices"));
    if (obj.containsKey("balance")) {
        // The balance is written before the event is posted, because the event carries an empty
        // object and so tells its receivers no amount.
        user_info::gold = obj.getLong("balance");
        post(extcmd::__UPDATE_MONEY__, std::make_shared<connection_object>());
    }
    // The timer fires after this call has returned, so it holds a copy of the message instead of
    // the caller's reference.
    auto kept = std::make_shared<connection_object>(obj);
    scheduleOnce([this, kept](float) { showPayout(*kept); }, kPayoutDelay, kPayoutKey);
}

// The stakes are read from the layer when the timer fires, not when the result arrived, so ownTai_
// and ownXiu_ have to keep this match's values until then.
void TaiXiuLayer::showPayout(const connection_object& obj) {
    tx_payout::Finish finish;
    finish.winTai = obj.getInt("winTai");
    finish.winXiu = obj.getInt("winXiu");
    finish.returnTai = obj.getInt("returnTai");
    finish.returnXiu = obj.getInt("returnXiu");
    finish.ownTai = ownTai_;
    finish.ownXiu = ownXiu_;
    ConstString* strings = ConstString::getInstance();
    const tx_payout::Lines lines =
        tx_payout::lines(finish, strings->getString(strings->RETURN), strings->getString(strings->WIN));
    const engine::Vec2 middle(payout_->getContentSize().width / 2, payout_->getContentSize().height / 2);
    // A single line sits in the middle of the panel; two lines move 15 units to either side of it
    // so that they do not overlap.
    const bool both = lines.refund && lines.win;
    refundLabel_->setVisible(lines.refund);
    refundLabel_->setString(lines.refundText);
    refundLabel_->setPosition(both ? middle - engine::Vec2(0, 15) : middle);
    winLabel_->setVisible(lines.win);
    winLabel_->setString(lines.winText);
    winLabel_->setPosition(both ? middle + engine::Vec2(0, 15) : middle);
    setGoldLabel();
    // Nothing is hidden here: when there is no line to show, these three nodes keep the visibility
    // they had.
    if (lines.panel) {
        coin_->setVisible(true);
        goldLabel_->setVisible(true);
        payout_->setVisible(true);
    }
}

// Starts three timelines that run side by side. At 1.5 s the balancing notice gives way to the
// shaking sprite and the bowl starts to shake, until 3.1 s, then fades out by 3.6 s. The sprite's
// own animation starts at 2.6 s and, with all its frames, ends at about 4.94 s, when the result is
// revealed. A change to one delay has to be checked against the others.
void TaiXiuLayer::showResultEffect(int dices) {
    const std::optional<tx_dice::Roll> roll = tx_dice::decode(dices);
    // A value that does not decode leaves the layer untouched, the match flag included.
    if (!roll) return;
    newMatch_ = false;
    taiButton_->setVisible(true);
    xiuButton_->setVisible(true);
    balancing_->setVisible(true);
    // Stopping the earlier sequence keeps its pending callback from firing in the middle of this
    // roll; the bowl and the shaking sprite are treated alike below.
    balancing_->stopAllActions();
    balancing_->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([this] {
        balancing_->setVisible(false);
        shaking_->setVisible(true);
    })));

    const int start = randomBetween(0, 359);
    for (int k = 0; k < 3; ++k) {
        tx_widgets::setFrame(dice_[k], "xs_" + std::to_string(roll->dice[k]) + ".png");
        // The dice stand 120 degrees apart on a circle around the bowl: a start of 30 gives 30,
        // 150 and 270. At radius 35 neighbours are about 60 units apart before the random shift of
        // -5 to 4 on each axis.
        const float angle = (start + 120.0f * k) * 3.14f / 180;
        // Positions are taken from bowlHome_ and not from the bowl itself, which its shake moves.
        dice_[k]->setPosition(engine::Vec2(bowlHome_.x + std::sin(angle) * kDiceRadius + randomBetween(-5, 4),
                                           bowlHome_.y + std::cos(angle) * kDiceRadius + randomBetween(-5, 4)));
        dice_[k]->setRotation(static_cast<float>(randomBetween(-360, 360)));
    }

    bowl_->stopAllActions();
    bowl_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([] { AudioManager::getInstance()->playSound(SoundName::DICE_SHAKE, false); }),
        bowlShake(), engine::FadeOut::create(0.5f)));

    // The callback runs seconds later, when the local roll is gone, so it captures this copy by
    // value.
    const tx_dice::Roll shown = *roll;
    shaking_->stopAllActions();
    shaking_->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.6f), engine::Animate::create(shakeAnimation()),
        engine::CallFunc::create([this, shown] {
            shaking_->setVisible(false);
            // If newMatch_ has been set again during the animation, the late result is dropped: no
            // dice, no winner and no history entry. The shaking sprite is hidden before this test
            // so that it does not stay on screen.
            if (newMatch_) return;
            for (engine::Sprite* die : dice_) die->setVisible(true);
            showWinner(shown.tai());
            resultLabel_->setString(std::to_string(shown.sum));
            resultButton_->setVisible(true);
        })));
}

void TaiXiuLayer::showWinner(bool tai) {
    // The result joins history_ before showHistoryResult runs, so what that method reads from the
    // history includes this roll.
    history_ = tx_dice::appended(history_, tai);
    showHistoryResult(0);
    (tai ? taiSprite_ : xiuSprite_)->runAction(engine::Blink::create(2.0f, 10));
    auto body = std::make_shared<connection_object>();
    // The event names the winning side by number: 0 for tai, 1 for xiu.
    body->putInt("id", tai ? 0 : 1);
    post(extcmd::__TAI_XIU_ACTION_BT__, body);
}
