/*
 * Draws the bets, chips, gold changes and side-bet controls beside one seat. BacayScreen makes one
 * per display place and reuses it round after round, so a player's data arrives through the show
 * methods and reset clears it. Showing something also makes the whole layer visible. The side-bet
 * state is two numbers, target_ for the seat to invite and partner_ for the seat already dealing
 * with the player, and the button callbacks read them at the moment of the press.
 */
#include "2_games/bacay/BCPlayerAvatar.h"

#include <string>

#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "2_games/bacay/BaCayConfig.h"
#include "2_games/bacay/BaCayNet.h"
#include "2_games/bacay/BacayPlaces.h"
#include "3_table/table_widgets.h"

namespace {

constexpr auto kPlist = engine::ui::Widget::TextureResType::PLIST;
const char* const kInviteNormal = "sc_tai.png";
const char* const kInvitePressed = "sc_xiu.png";

// Places 1, 2 and 4 keep their side-bet widgets to the left of the seat, the others to the right.
bool leftSide(int place) { return place == 1 || place == 2 || place == 4; }

engine::ui::Button* badgeButton(const char* frame, float scale, const std::string& font, float size,
                                const char* name) {
    auto* button = engine::ui::Button::create(frame, "", "", kPlist);
    button->setScale(scale);
    button->setTitleFontName(font);
    button->setTitleFontSize(size);
    button->setName(name);
    button->setVisible(false);
    return button;
}

}  // namespace

BCPlayerAvatar* BCPlayerAvatar::createPlayerAvatar(int place) {
    // The lambda carries the place into init, and a place that init refuses ends as a null result.
    return engine::createInitialized<BCPlayerAvatar>([place](BCPlayerAvatar& a) { return a.init(place); });
}

bool BCPlayerAvatar::init(int place) {
    // The place is checked before it indexes __POSITION__, which has seven entries.
    if (!engine::Layer::init() || !bacay_places::validPosition(place)) return false;
    place_ = place;
    setContentSize(engine::Size(0, 0));
    // The point is copied once, so BaCayConfig::initGeometry has to run before the avatars are
    // created. The children below use offsets from this point.
    setPosition(BaCayConfig::__POSITION__[static_cast<std::size_t>(place)]);
    setVisible(false);
    const float PH = game_config::__PLAYER_CONTENTSIZE__.height;

    coin_ = engine::Sprite::createWithSpriteFrameName("coin_3cay.png");
    coin_->setScale(0.6f);
    // Place 0 lies at the bottom edge, so its coin goes above the seat and the others' below. With
    // PH = 100 that is y = 68 against y = -68.
    coin_->setPosition(-20, place == 0 ? PH * 0.5f + 18 : -PH * 0.5f - 18);
    coin_->setVisible(false);
    addChild(coin_, 1, "stakeCoin");
    stakeLabel_ = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, "");
    // Anchored at its left edge, the text grows away from the coin as the amount gets longer.
    stakeLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    stakeLabel_->setPosition(coin_->getPositionX() + 16, coin_->getPositionY());
    addChild(stakeLabel_, 1, "stakeLabel");
    for (auto& chip : chips_) {
        chip = engine::Sprite::createWithSpriteFrameName("tay_nam.png");
        chip->setScale(0.35f);
        chip->setVisible(false);
        addChild(chip, 2, "stakeChip");
    }

    const float side = leftSide(place) ? -1.0f : 1.0f;
    invite10_ = badgeButton(kInviteNormal, 0.8f, game_config::__GAMEFONT_TTF__, 24, "btnInvite10");
    invite20_ = badgeButton(kInviteNormal, 0.8f, game_config::__GAMEFONT_TTF__, 24, "btnInvite20");
    invite10_->setPosition(leftSide(place) ? engine::Vec2(-58, -25) : engine::Vec2(58, -35));
    invite20_->setPosition(leftSide(place) ? engine::Vec2(-58, 35) : engine::Vec2(58, 25));
    addChild(invite10_, 10);
    addChild(invite20_, 10);
    // Both callbacks pass only the multiple; the seat and the stake are looked up in invite when
    // the button is released.
    table_widgets::onRelease(invite10_, [this] { invite(10); });
    table_widgets::onRelease(invite20_, [this] { invite(20); });

    reply_ = badgeButton("cuoc_bien.png", 1.8f, game_config::__BUTTON_FONT__, 14, "replyBadge");
    reply_->setPosition(engine::Vec2(85 * side, 0));
    addChild(reply_, 11);
    const engine::Size badge = reply_->getContentSize();
    auto* accept = engine::ui::Button::create("dongy_cuocbien.png", "", "", kPlist);
    accept->setName("btnAcceptBoder");
    // The two buttons are children of the badge and inherit its scale of 1.8; 1 / 1.8 cancels it,
    // so they appear at their own size.
    accept->setScale(1 / 1.8f);
    accept->setPosition(engine::Vec2(badge.width * 0.25f, -badge.height * 0.35f));
    reply_->addChild(accept, 1);
    auto* decline = engine::ui::Button::create("huy_cuocbien.png", "", "", kPlist);
    decline->setName("btnDeclineBoder");
    decline->setScale(1 / 1.8f);
    decline->setPosition(engine::Vec2(badge.width * 0.75f, -badge.height * 0.35f));
    reply_->addChild(decline, 1);
    // partner_ is read on release, so the answer goes to the inviter that showReplyBoder stored
    // last.
    table_widgets::onRelease(accept, [this] { BaCayNet::sendReplyBoder(partner_, true); });
    table_widgets::onRelease(decline, [this] { BaCayNet::sendReplyBoder(partner_, false); });

    result_ = badgeButton(kInvitePressed, 0.8f, game_config::__GAMEFONT_TTF__, 24, "resultBadge");
    result_->setPosition(engine::Vec2(58 * side, 0));
    addChild(result_, 11);
    return true;
}

// Writes the seat's whole bet and lets the chips fly to the coin from random points around it. A
// negative amount hides the coin, though its text is still set.
void BCPlayerAvatar::showUserMoney(int64_t amount) {
    setVisible(true);
    coin_->setVisible(amount >= 0);
    stakeLabel_->setString(Utils::checkDisplayMoney(amount));
    const engine::Vec2 to = coin_->getPosition();
    for (engine::Sprite* chip : chips_) {
        // A second bet can arrive within the half second of flight. Without the stop, the Hide of
        // the earlier sequence would make the chips vanish in the middle of the new flight.
        chip->stopAllActions();
        chip->setPosition(to.x + 40 * table_widgets::unitRandom() - 20, to.y + 40 * table_widgets::unitRandom() - 20);
        chip->setVisible(true);
        chip->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), engine::Hide::create()));
    }
}

// Lets a label rise from the seat and remove itself after 1.2 + 1.5 + 1.2 = 3.9 seconds. Calls
// close together each add their own label, which is why reset removes them in a loop.
void BCPlayerAvatar::showGoldRs(int64_t amount) {
    setVisible(true);
    // Zero counts as no gain: it is drawn with the minus font as "0". A negative number brings its
    // own sign, so only a gain gets one added.
    const bool gain = amount >= 1;
    auto* label = engine::Label::createWithBMFont(gain ? game_config::__COIN_PLUS_FONT__ : game_config::__COIN_MINUS_FONT__,
                                                  gain ? "+" + std::to_string(amount) : std::to_string(amount));
    label->setPosition(0, -20);
    addChild(label, 20, "goldChange");
    label->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f),
                                              engine::MoveBy::create(1.5f, engine::Vec2(0, 55)),
                                              engine::DelayTime::create(1.2f), engine::RemoveSelf::create()));
}

void BCPlayerAvatar::showInviteBoder(int position, bool show) {
    // The target is stored before the partner check, so passing -1 clears it even on an avatar
    // whose buttons stay hidden.
    target_ = position;
    invite10_->setVisible(false);
    invite20_->setVisible(false);
    // A seat that has invited the player, or answered an invitation, is not offered again while
    // partner_ is set.
    if (partner_ != -1) return;
    if (show) setVisible(true);
    // The texts are rebuilt at each showing because the table stake can change. With a stake of
    // 100 the buttons name 1000 and 2000.
    invite10_->setTitleText(Utils::checkDisplayMoney(10 * BaCayConfig::__ROOM_STAKES__));
    invite20_->setTitleText(Utils::checkDisplayMoney(20 * BaCayConfig::__ROOM_STAKES__));
    invite10_->setVisible(show);
    invite20_->setVisible(show);
}

void BCPlayerAvatar::invite(int times) {
    // Anything but 20 falls to the x10 button, the same choice inviteButton makes.
    engine::ui::Button* pressed = times == 20 ? invite20_ : invite10_;
    engine::ui::Button* other = times == 20 ? invite10_ : invite20_;
    // The pressed look marks the last choice and stays until the other button is chosen or reset
    // restores both.
    pressed->loadTextureNormal(kInvitePressed, kPlist);
    other->loadTextureNormal(kInviteNormal, kPlist);
    // Without a target nothing is sent, which keeps -1 out of the request's byte field.
    if (target_ >= 0) BaCayNet::sendInviteBoder(target_, times * BaCayConfig::__ROOM_STAKES__);
}

void BCPlayerAvatar::showReplyBoder(int64_t amount, int partner, bool show) {
    // The partner is stored also when the badge is being hidden. To free the seat for new
    // invitations a caller has to pass -1, as BacayScreen::onBCDealCard does.
    partner_ = partner;
    if (show) setVisible(true);
    reply_->setTitleText(Utils::checkDisplayMoney(amount));
    reply_->setVisible(show);
}

void BCPlayerAvatar::showResultBoder(int64_t amount, int partner, bool show) {
    // Keeps the invitation buttons of this seat away while the bet runs. The badge stays up
    // through the deal until reset hides it.
    partner_ = partner;
    if (show) setVisible(true);
    result_->setTitleText(Utils::checkDisplayMoney(amount));
    result_->setVisible(show);
}

// Returns the avatar to its state after init, for the next player at this place. The position is
// left alone, since it belongs to the place.
void BCPlayerAvatar::reset() {
    setVisible(false);
    stakeLabel_->setString("");
    coin_->setVisible(false);
    for (engine::Sprite* chip : chips_) {
        // Stops the flight before hiding, so no chip keeps moving into the next round.
        chip->stopAllActions();
        chip->setVisible(false);
    }
    invite10_->loadTextureNormal(kInviteNormal, kPlist);
    invite20_->loadTextureNormal(kInviteNormal, kPlist);
    invite10_->setVisible(false);
    invite20_->setVisible(false);
    reply_->setVisible(false);
    result_->setVisible(false);
    while (engine::Node* change = getChildByName("goldChange")) change->removeFromParent();
    // Both back to -1: no seat to invite, and no partner to hold back the invitation buttons.
    target_ = -1;
    partner_ = -1;
}
