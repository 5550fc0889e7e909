// The jackpot of GameBaseScreen: the jackpot button with its jittering jar label, the jar dialog and the
// win overlay.
#include <cstdlib>

#include "4_net/GameTransition.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "6_state/lobby_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/jackpot/JarLayer.h"
#include "3_table/table_widgets.h"

namespace {

using engine::ui::Widget;

constexpr float kJarButtonScale = 0.75f;
constexpr float kOverlaySeconds = 5;
constexpr float kOverlayTextSize = 30;
constexpr int kNameCharacters = 20;
constexpr const char* kJitterSchedule = "hubai_ingame";
const engine::Color3B kJarColor(248, 230, 171);

// lrand48 gives 0 to 2^31 - 1, so the quotient is below 1 as a double; the largest values still
// round to 1 as a float, so treat the range as 0 to 1 inclusive.
float uniform() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

}  // namespace

// Builds the button and its label hidden; enableJackpot reveals them. init calls this even when
// the jackpot is off, because setRoomInfo uses both pointers without a check.
void GameBaseScreen::buildJackpotButton() {
    jarButton_ = engine::ui::Button::create("hu_bai.png", "hu_bai.png", "hu_bai.png", Widget::TextureResType::PLIST);
    jarButton_->setName("btnJar");
    jarButton_->setVisible(false);
    const engine::Size jarSize = jarButton_->getContentSize();
    jarButton_->setPosition(engine::Vec2(window_.width - jarSize.width * 0.5f,
                                         window_.height - jarSize.height * 0.55f * kJarButtonScale));
    jarButton_->setScale(kJarButtonScale);
    addChild(jarButton_);

    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("hubai_vach.png");
    // Children are placed in the button's unscaled coordinates and shrink with it. The divider
    // sits left of the button and reaches 5 units into it.
    divider->setPosition(-divider->getContentSize().width * 0.5f + 5, jarSize.height * 0.5f);
    jarButton_->addChild(divider);

    jarLabel_ = engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, "");
    jarLabel_->setName("jarLabel");
    // The button's scale applies as well, so the text appears at 1.5 * 0.75 = 1.125.
    jarLabel_->setScale(1.5f);
    jarLabel_->setColor(kJarColor);
    // Anchored at its right end, the number grows to the left, away from the jar, as it gains
    // digits.
    jarLabel_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    jarLabel_->setPosition(divider->getPositionX() + divider->getContentSize().width * 0.4f,
                           divider->getPositionY());
    jarLabel_->setVisible(false);
    jarButton_->addChild(jarLabel_, 1);
}

// Needs the chat button and the jackpot button, so init calls it after creating both. The dialog
// may fail to be created; the button then still works and showJarHistory skips the dialog.
void GameBaseScreen::enableJackpot() {
    jarLayer_ = JarLayer::createJarLayer();
    if (jarLayer_) {
        jarLayer_->setName("jar");
        jarLayer_->setVisible(false);
        addChild(jarLayer_, 999);
    }
    jarButton_->setVisible(true);
    table_widgets::onRelease(jarButton_, [this] { showJarHistory(); });
    const float jarHeight = jarButton_->getContentSize().height;
    // Hangs the chat button directly below the scaled jar. With the jar at y = 640 and 160 high,
    // and a chat button 80 high, that is 640 - 60 - 40 = 540. setRoomInfo may move it back up for
    // some game types.
    chatButton_->setPositionY(jarButton_->getPositionY() - jarHeight * 0.5f * kJarButtonScale -
                              chatButton_->getContentSize().height * 0.5f);
    jarLabel_->setVisible(true);
    // Shows the exact amount until the first jitter replaces it.
    updateJar();
    schedule([this](float dt) { jarDisplayJitter(dt); }, kJitterSchedule);
}

// Sends the request for the history and opens the dialog at once, without waiting for the answer.
void GameBaseScreen::showJarHistory() {
    GameTransition::getInstance()->getConnector()->send(extcmd::__JAR_HISTORY__,
                                                        std::make_shared<connection_object>(), false);
    if (jarLayer_) jarLayer_->showJarLayer(true);
}

void GameBaseScreen::updateJar() {
    jarLabel_->setString(Utils::formatNumberDisplay(lobby_info::__JAR__));
}

// Makes the displayed amount flicker while lobby_info keeps the real one. The waiting time is
// drawn anew at each call, between 0.5 and 1 second. With a jar of 1,000,000 and a draw of 0.5 the
// label shows 1,002,500.
void GameBaseScreen::jarDisplayJitter(float dt) {
    jarJitterTime_ += dt;
    if (jarJitterTime_ <= 0.5f + 0.5f * uniform()) return;
    jarJitterTime_ = 0;
    const float shown = static_cast<float>(lobby_info::__JAR__) + uniform() * 5000;
    jarLabel_->setString(Utils::formatNumberDisplay(static_cast<int64_t>(shown)));
}

// Mind the order of the amounts: first goes to the bottom line, second to the top line with a plus
// sign. onJarExploded passes the won amount first and the jar second.
void GameBaseScreen::showNohu(int64_t first, int64_t second, std::string name) {
    jackpotOverlay_->setVisible(true);
    const engine::Vec2 centre(window_.width / 2, window_.height / 2);
    jackpotOverlay_->addChild(table_widgets::dimBackdrop(window_));

    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("no.png");
    plate->setName("jackpotWin");
    plate->setPosition(centre);
    jackpotOverlay_->addChild(plate);
    const engine::Size plateSize = plate->getContentSize();
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("light_no.png");
    light->setPosition(plateSize.width / 2, plateSize.height / 2);
    // Turns 20 degrees per 0.1 second, a full circle in 1.8 seconds; z-order -1 puts the light
    // behind the plate.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 20)));
    plate->addChild(light, -1);

    engine::Label* won = engine::Label::createWithTTF("+" + Utils::formatNumberDisplay(second),
                                                      game_config::__GAMEFONT_BOLD_TTF__, kOverlayTextSize);
    won->setName("jackpotJar");
    won->setColor(kJarColor);
    won->setPosition(plateSize.width / 2, 132);
    plate->addChild(won);
    engine::Label* winner = engine::Label::createWithTTF(Utils::stringFirst(name, kNameCharacters),
                                                         game_config::__GAMEFONT_BOLD_TTF__, kOverlayTextSize);
    winner->setName("jackpotWinner");
    winner->setColor(kJarColor);
    // The lines are stacked from the top down, each 1.2 heights of the previous label lower, so
    // they must be created in this order.
    winner->setPosition(plateSize.width / 2, won->getPositionY() - won->getContentSize().height * 1.2f);
    plate->addChild(winner);
    engine::Label* amount =
        engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, Utils::formatNumberDisplay(first));
    amount->setName("jackpotAmount");
    amount->setPosition(plateSize.width / 2, winner->getPositionY() - winner->getContentSize().height * 1.2f);
    plate->addChild(amount);

    // The action runs on the screen itself, so the captured pointer is valid while it runs.
    // Removing the children empties the overlay for the next win.
    runAction(engine::Sequence::create(engine::DelayTime::create(kOverlaySeconds), engine::CallFunc::create([this] {
        jackpotOverlay_->setVisible(false);
        jackpotOverlay_->removeAllChildren();
    })));
}
