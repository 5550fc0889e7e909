// The lobby's settings (sound and vibration switches kept in the settings store, quit), support (a call to
// the support number, a chat with the support page) and rules dialogs.
#include <string>

#include "5_services/AudioManager.h"
#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogParts.h"
#include "5_services/bridges/PaymentBridge.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/settings/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/profile/lobby_panel.h"
#include "6_state/rulegame.h"

namespace {

using engine::ui::Widget;

// The rules site: its address is configuration that this build does not carry yet, so the rule web view
// stays empty. Each game's page is the site followed by its page name.
const std::string kRulesSite;

// The null for an unlisted type is what makes loadRulePage() leave the web view as it is.
const char* rulePage(int gameType) {
    switch (gameType) {
        case 1: return "phom.html";
        case 2: return "tlmn.html";
        case 3: return "bacay.html";
        case 4: return "sam.html";
        case 5: return "tldl.html";
        case 8: return "lieng.html";
        case 9: return "xocdia.html";
        case 11: return "maubinh.html";
        default: return nullptr;
    }
}

engine::Vec2 windowCentre() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width / 2, window.height / 2);
}

// The knob's x on its track for a flag: the left end when on, the right end when off.
float knobX(engine::Node* track, engine::Node* knob, bool on) {
    // The knob's position is its centre, so half its width keeps it inside the track: on a track
    // 120 wide, a knob 50 wide stands at 25 when on and at 95 when off.
    const float half = knob->getContentSize().width / 2;
    return on ? half : track->getContentSize().width - half;
}

// A switch: the track, the knob below the two state pictures, at the separator's height.
engine::ui::Button* addSwitch(engine::Node* panel, const char* name, float y, bool on, const char* onPicture,
                              const char* offPicture) {
    engine::ui::Button* track = lobby_panel::button("sound_B.png", "sound_B.png", name, "", 20);
    // Anchored at its right edge, the track ends 250 before the panel's right side, at x 850 on a
    // panel 1100 wide, whatever the picture's width.
    track->setAnchorPoint(engine::Vec2(1, 0.5f));
    track->setPosition(engine::Vec2(panel->getContentSize().width - 250, y));
    panel->addChild(track);
    const engine::Size trackSize = track->getContentSize();
    engine::Sprite* knob = engine::Sprite::createWithSpriteFrameName("sound_A.png");
    // Without the knob's frame the track is still returned, because the callers attach their click
    // listener to the result at once.
    if (!knob) return track;
    // Both switches use this same knob name, so toggle() first finds the track by its own name and
    // then looks only among that track's children.
    knob->setName("switchKnob");
    const float knobHalf = knob->getContentSize().width / 2;
    knob->setPosition(engine::Vec2(knobX(track, knob, on), trackSize.height / 2));
    track->addChild(knob, 1);
    // Each picture stands where the knob's centre is in that state. Both stay in place at z 2,
    // above the knob at z 1, so a toggle only has to move the knob.
    const std::pair<const char*, float> pictures[] = {{onPicture, knobHalf}, {offPicture, trackSize.width - knobHalf}};
    for (const auto& picture : pictures) {
        if (engine::Sprite* state = engine::Sprite::createWithSpriteFrameName(picture.first)) {
            state->setPosition(engine::Vec2(picture.second, trackSize.height / 2));
            track->addChild(state, 2);
        }
    }
    return track;
}

// Flips a flag and its switch's knob, and stores the flag.
void toggle(engine::Node* layer, const char* switchName, bool& flag, const char* key) {
    if (engine::Node* track = lobby_panel::find(layer, switchName)) {
        // The flag is not flipped yet, so the knob is placed for `!flag`: when the flag is true,
        // it moves to the right end.
        if (engine::Node* knob = track->getChildByName("switchKnob")) knob->setPositionX(knobX(track, knob, !flag));
    }
    // The flip and the store happen even if the switch was not found, so the setting does not
    // depend on the dialog's nodes.
    flag = !flag;
    engine::UserDefault::getInstance()->setBoolForKey(key, flag);
}

// The support buttons' feel: 0.9 while touched, back to 1.0 in 0.1 s; the action after the release.
void supportFeel(engine::ui::Button* button, std::function<void()> action) {
    button->addTouchEventListener([button, action](engine::Ref*, Widget::TouchEventType type) {
        switch (type) {
            case Widget::TouchEventType::BEGAN:
                button->runAction(engine::ScaleTo::create(0.1f, 0.9f));
                break;
            // A cancelled touch only restores the size; the action belongs to ENDED alone, so
            // dragging off the button does not start a call or a chat.
            case Widget::TouchEventType::CANCELED:
                button->runAction(engine::ScaleTo::create(0.1f, 1.0f));
                break;
            case Widget::TouchEventType::ENDED:
                button->runAction(engine::ScaleTo::create(0.1f, 1.0f));
                // The action is called as soon as the scaling back has been started, not after its
                // 0.1 s have passed.
                action();
                break;
            default:
                break;
        }
    });
}

}  // namespace

// ---- Settings --------------------------------------------------------------------------------------------

void SelectScreen::createSettingLayer() {
    // The member is set before anything else because the frame below is built into it and
    // onToggleSound() and onToggleVibration() search it for their switches.
    settingLayer = addLobbyLayer("settingLayer", kZFullLayer, false);
    const engine::Size size = lobby_panel::kDialogSize;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::Layout* panel = lobby_panel::add(
        settingLayer,
        {"settingPanel", size, engine::Vec2(window.width / 2, size.height / 2 + 20), 1031, "CÀI ĐẶT",
         "setting_icon.png"},
        [this] { showSettingLayer(false); });
    if (engine::Node* icon = lobby_panel::find(panel, "settingPanelIcon")) {
        // Each round turns the icon by 10 degrees in 0.1 s and rests for 0.4 s, so a full turn
        // takes 36 rounds, or 18 s. If the icon's frame was not found, there is no node to turn
        // and the step is skipped.
        icon->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateBy::create(0.1f, 10), engine::DelayTime::create(0.4f))));
    }
    // For the height of 540: plateY is 528, the first row lies at 345 and the second at 225. The
    // separators, captions and switches of both rows are placed from these two values.
    const float plateY = size.height - 0.2f * 60;
    const float firstY = plateY - 33 - 150;
    const float secondY = firstY - 120;
    ConstString* texts = ConstString::getInstance();
    const std::pair<const char*, float> rows[] = {{"SOUND", firstY}, {"VIBRATION", secondY}};
    for (const auto& row : rows) {
        if (engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("vach2.png")) {
            // Comparing floats for equality works here because row.second is an unchanged copy of
            // firstY; it moves only the first separator 10 to the right.
            separator->setPosition(engine::Vec2(size.width / 2 + (row.second == firstY ? 10 : 0), row.second));
            panel->addChild(separator);
        }
        engine::Label* caption = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, texts->getString(row.first));
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Half the caption's height plus 5 puts its lower edge 5 above the separator, whatever the
        // font's height.
        caption->setPosition(engine::Vec2(270, row.second + caption->getContentSize().height / 2 + 5));
        panel->addChild(caption);
    }
    // The flag sets the knob only once, while the layer is built; after that toggle() moves it.
    // Code that changes lobby_info::__MUSIC__ elsewhere would leave the knob where it was. The
    // same holds for the vibration switch below.
    addSwitch(panel, "btnSoundSwitch", firstY, lobby_info::__MUSIC__, "text_bat1.png", "text_tat2.png")
        ->addClickEventListener([this](engine::Ref*) { onToggleSound(); });
    addSwitch(panel, "btnVibrationSwitch", secondY, lobby_info::__VIBRATION__, "text_bat2.png", "text_tat1.png")
        ->addClickEventListener([this](engine::Ref*) { onToggleVibration(); });
    engine::ui::Button* quit = lobby_panel::button("buttonA.png", "buttonA.png", "btnQuitGame", "THOÁT GAME", 28);
    quit->getTitleRenderer()->enableOutline(engine::Color4B(33, 19, 11, 255), 2);
    // The y equals the button's full height, which leaves half a button between its lower edge and
    // the panel's.
    quit->setPosition(engine::Vec2(size.width / 2, quit->getContentSize().height));
    quit->addClickEventListener([](engine::Ref*) { engine::Director::getInstance()->end(); });
    panel->addChild(quit);
}

void SelectScreen::showSettingLayer(bool show) {
    showFullScreenLayer(settingLayer, show);
    // The sound belongs to opening only, so hiding the layer, also from hideAccountLayers(), stays
    // silent.
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

void SelectScreen::onToggleSound() {
    // The flag goes in by reference, so toggle() changes lobby_info itself. The switch name has to
    // match the one given to addSwitch(), otherwise the setting changes but the knob stays.
    toggle(settingLayer, "btnSoundSwitch", lobby_info::__MUSIC__, "t53music");
}

void SelectScreen::onToggleVibration() {
    toggle(settingLayer, "btnVibrationSwitch", lobby_info::__VIBRATION__, "t53vibration");
}

// ---- Support ---------------------------------------------------------------------------------------------

void SelectScreen::createSupportLayer() {
    supportLayer = addLobbyLayer("supportLayer", kZFullLayer, false);
    const engine::Size size = lobby_panel::kDialogSize;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::Layout* panel = lobby_panel::add(
        supportLayer,
        {"supportPanel", size, engine::Vec2(window.width / 2, size.height / 2 + 20), 1031, "HỖ TRỢ",
         "support_icon.png"},
        [this] { showSupportLayer(false); });
    engine::Label* line = engine::Label::createWithBMFont(game_config::__SF_30_FONT__, "Chọn hình thức hỗ trợ");
    line->setColor(engine::Color3B(111, 217, 182));
    line->setMaxLineWidth(size.width - 120);
    // The layout runs downwards from here. For a panel 540 high the line is at 455, the separator
    // at 405, and a call button 100 high is centred at 305 with the chat button at 105.
    line->setPosition(engine::Vec2(size.width / 2, size.height - 0.2f * 60 - 33 - 40));
    panel->addChild(line);
    float y = line->getPositionY() - 50;
    if (engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("vach2.png")) {
        separator->setPosition(engine::Vec2(size.width / 2, y));
        panel->addChild(separator);
    }
    engine::ui::Button* call =
        lobby_panel::button("goidien_icon.png", "goidien_icon.png", "btnSupportCall", "", 20);
    const float callY = y - 50 - call->getContentSize().height / 2;
    call->setPosition(engine::Vec2(size.width / 2, callY));
    // The number is read when the button is tapped, whereas the check for an empty number further
    // down is made once, when the layer is built.
    supportFeel(call, [] { PaymentBridge::callMeMaybe(game_config::__PHONE__); });
    panel->addChild(call);
    engine::ui::Button* chat = lobby_panel::button("chatfb_icon.png", "chatfb_icon.png", "btnSupportChat", "", 20);
    // Two call-button heights between the centres leave a gap of one button when both are equally
    // high.
    chat->setPosition(engine::Vec2(call->getPositionX() - 12, callY - 2 * call->getContentSize().height));
    supportFeel(chat, [] { PaymentBridge::messageFB(game_config::__FBSUPPORT__); });
    panel->addChild(chat);
    // The call button is created even without a number, because the chat button's place is worked
    // out from it; here it is only hidden. The chat button then moves to the middle, 50 below the
    // call button's centre: 255 in the example of a button 100 high.
    if (game_config::__PHONE__.empty()) {
        call->setVisible(false);
        chat->setPosition(engine::Vec2(size.width / 2, callY - 50));
    }
}

void SelectScreen::showSupportLayer(bool show) {
    showFullScreenLayer(supportLayer, show);
    if (show) AudioManager::getInstance()->playSound(SoundName::POP, false);
}

// ---- Rules -----------------------------------------------------------------------------------------------

void SelectScreen::createRuleLayer() {
    // This dialog does not use lobby_panel::add(): it has its own dimmer picture and opacity, no
    // title bar, and the close button in the panel's corner.
    ruleLayer = addLobbyLayer("ruleLayer", kZRule, false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* dimmer = engine::ui::ImageView::create("marquee.png");
    dimmer->setName("ruleDim");
    dimmer->setScale9Enabled(true);
    dimmer->setContentSize(window);
    dimmer->setOpacity(250);
    dimmer->setPosition(windowCentre());
    dimmer->setTouchEnabled(true);
    // Both ways of closing go through showRuleLayer(), because the web view has to be hidden along
    // with the layer.
    dimmer->addClickEventListener([this](engine::Ref*) { showRuleLayer(false); });
    ruleLayer->addChild(dimmer);
    const engine::Size size = lobby_panel::kDialogSize;
    engine::ui::Layout* panel = dialog_parts::createPanel(size, windowCentre());
    panel->setName("rulePanel");
    ruleLayer->addChild(panel);
    engine::Label* title = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__,
                                                           ConstString::getInstance()->getString("RULE_COMMON_TITLE"));
    title->setPosition(engine::Vec2(size.width / 2, size.height - 35));
    panel->addChild(title);
    engine::ui::Button* close =
        lobby_panel::button("close_icon.png", "close_icon.png", "ruleClose", "", 20);
    close->setPosition(engine::Vec2(size.width - close->getContentSize().width / 2,
                                    size.height - close->getContentSize().height / 2));
    close->addClickEventListener([this](engine::Ref*) { showRuleLayer(false); });
    panel->addChild(close);
    // The height follows the window: 370 for a window 480 high, 500 for one 640 high. The width is
    // the panel's less 20 on each side, 1060.
    auto* view = lobby_panel::scrollList(engine::Size(size.width - 40, 390 * window.height / 480 - 20), "ruleText", true);
    view->setPosition(engine::Vec2(20, 16));
    // The text view has its own visibility, apart from the layer's; showRuleLayer() switches only
    // the layer and the web view.
    view->setVisible(false);
    engine::Label* text = engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, rulegame::__RULE_TX_CONTENT__);
    text->setAlignment(engine::TextHAlignment::LEFT);
    // The line width has to be set before the text's height is read for the inner container, since
    // wrapping decides how high the text becomes.
    text->setMaxLineWidth(view->getContentSize().width - 40);
    // Anchored at its bottom centre and placed at y 0, the text fills the inner container exactly,
    // because that container is given the text's own height.
    text->setAnchorPoint(engine::Vec2(0.5f, 0));
    text->setPosition(engine::Vec2(view->getContentSize().width / 2, 0));
    view->setInnerContainerSize(engine::Size(view->getContentSize().width, text->getContentSize().height));
    view->addChild(text);
    panel->addChild(view);
}

void SelectScreen::showRuleLayer(bool show) {
    // Both pointers are tested, so hideAccountLayers() may call this before the layer or the web
    // view exists.
    if (ruleLayer) ruleLayer->setVisible(show);
    if (ruleWebView) ruleWebView->setVisible(show);
}

void SelectScreen::loadRulePage(int gameType) {
    const char* page = rulePage(gameType);
    // The site and the page name are joined as they stand, so the site has to end with its own
    // slash.
    if (page && !kRulesSite.empty()) ruleWebView->loadURL(kRulesSite + page);
}

void SelectScreen::hideAccountLayers() {
    // A new account dialog has to be added to this list, or it stays open when the others are
    // closed.
    for (engine::Node* layer : {transactionLayer, giftLayer, rankLayer, buyGoldLayer, supportLayer,
                                notifycationLayer, settingLayer, infomeLayer, dailyGiftLayer, changePassLayer}) {
        showFullScreenLayer(layer, false);
    }
    // The rules go through their own function instead of the list, so that the web view disappears
    // too.
    showRuleLayer(false);
}
