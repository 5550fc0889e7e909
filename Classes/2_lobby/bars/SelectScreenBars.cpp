// The lobby's top bar (back button, avatar, name, id, gold, top-up entries, jackpot with its jittering
// value), bottom bar (settings, leaderboard, transfer, support, messages, gifts, cash-out), the scrolling
// marquee and the expand menu.
#include <algorithm>
#include <cstdlib>

#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "4_net/GameTransition.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "2_lobby/SelectScreen.h"
#include "6_state/lobby_info.h"
#include "2_lobby/lobby_widgets.h"
#include "2_lobby/raw_string.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "3_table/jackpot/JarLayer.h"

namespace {

using engine::ui::Widget;

const engine::Color3B kCream(248, 230, 171);
const engine::Color3B kMarqueeText(236, 239, 162);
// Units per second, multiplied by the frame time in scrollMarquee(), so the pace does not depend
// on the frame rate: a frame of 1/60 second moves the text 3 units.
constexpr float kMarqueeSpeed = 180.0f;
// The upper end of what jitterJackpot() adds to the displayed jackpot.
constexpr float kJitterAmount = 5000.0f;
// Must match the numbered frames, nap1.png to nap7.png, because napAnimation() builds the names by
// counting.
constexpr int kNapFrames = 7;
constexpr const char* kNapAnimation = "NAP_KEY";
// These have to equal names in the icon table of createOptionBotLayer(), since showMoneyButtons()
// finds the buttons by name.
const char* const kMoneyButtons[] = {"btnTransfer", "btnSupport", "btnMessage", "btnGift"};

engine::ui::Button* frameButton(const char* frame, const char* name) {
    // One frame serves the normal, pressed and disabled states, so the button shows no change of
    // picture when touched.
    auto* button = engine::ui::Button::create(frame, frame, frame, Widget::TextureResType::PLIST);
    button->setName(name);
    return button;
}

engine::Label* ttfLabel(const std::string& text, const std::string& font, float size, const char* name) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setName(name);
    return label;
}

// The top-up shortcut's animation, built once and kept in the animation cache.
engine::Animation* napAnimation() {
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* kept = cache->getAnimation(kNapAnimation)) return kept;
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= kNapFrames; ++frame) {
        const std::string name = "nap" + std::to_string(frame) + ".png";
        // A frame missing from the sprite sheet is skipped, which shortens the animation but does
        // not stop the lobby from being built.
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(found);
        }
    }
    // At a tenth of a second per frame, the full seven frames make a cycle of 0.7 seconds.
    animation->setDelayPerUnit(0.1f);
    // Stored under the key looked up at the top, so a lobby built again reuses this animation.
    cache->addAnimation(animation, kNapAnimation);
    return animation;
}

// A uniform draw in [0, 1).
float uniform() {
    // lrand48() gives integers from 0 to 2^31 - 1, and the divisor is 2^31; a draw of 2^30, for
    // example, becomes 0.5.
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

const std::string& shownName() {
    // The full name is optional, with the user name as the fallback. The result refers to the
    // global string itself and follows later changes to it.
    return user_info::fullname.empty() ? user_info::username : user_info::fullname;
}

}  // namespace

// ---- Top bar ---------------------------------------------------------------------------------------------

void SelectScreen::createUserInfoLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Starting from the login flag lets a lobby rebuilt during a session show its bar at once,
    // while a first start keeps it hidden until onAuth().
    userInfoLayer = addLobbyLayer("userInfoLayer", kZTopBar, lobby_info::__LOGINED__);
    auto* bar = engine::ui::ImageView::create("top_bg.png", Widget::TextureResType::PLIST);
    bar->setName("topBar");
    // Anchored at its top left corner, so placing it at the window's height puts it flush with the
    // upper edge. From here on, children use the bar's own coordinates.
    bar->setAnchorPoint(engine::Vec2(0, 1));
    bar->setPosition(engine::Vec2(0, window.height));
    userInfoLayer->addChild(bar);
    const engine::Size barSize = bar->getContentSize();
    const float middle = barSize.height / 2;

    engine::ui::Button* back = frameButton("back_icon.png", "btnBack");
    back->setPosition(engine::Vec2(back->getContentSize().width / 2, middle));
    lobby_widgets::pressFeel(back, 1.0f, [this] { onBackButton(); });
    bar->addChild(back);

    // showUserLabels() makes the same choice of frame again whenever the avatar changes; this one
    // only settles the initial picture and the size used for the layout.
    avatarFrame = engine::ui::ImageView::create(user_info::avatar.empty() ? "avatar_menu.png" : "avatar_menu2.png",
                                                Widget::TextureResType::PLIST);
    avatarFrame->setName("avatarFrame");
    avatarFrame->setAnchorPoint(engine::Vec2(0, 0.5f));
    avatarFrame->setPosition(engine::Vec2(back->getPositionX() + 50, middle));
    avatarFrame->setTouchEnabled(true);
    avatarFrame->addClickEventListener([this](engine::Ref*) {
        // The check is made at the moment of the tap, so the profile does not open on top of
        // another layer.
        if (hasNoOverlay()) showInfomeLayer(true);
    });
    bar->addChild(avatarFrame, 2);
    const engine::Size frameSize = avatarFrame->getContentSize();
    const engine::Vec2 frameCentre(frameSize.width / 2, frameSize.height / 2);
    // The circle of radius 50 acts as a mask: whatever hangs under the clipping node is drawn only
    // inside it, which makes a square picture round. The sprite therefore has to be a child of the
    // clip and not of the frame.
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidCircle(frameCentre, 50, 0, 200, engine::Color4F::WHITE);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    avatarFrame->addChild(clip);
    avatarSprite = engine::Sprite::create();
    avatarSprite->setName("avatarSprite");
    avatarSprite->setPosition(frameCentre);
    clip->addChild(avatarSprite);
    initialLabel = ttfLabel("", game_config::__GAMEFONT_BOLD_TTF__, 40, "lbInitial");
    initialLabel->setColor(engine::Color3B::YELLOW);
    initialLabel->setPosition(frameCentre);
    // A sibling of the clip with a higher order, so the initial is drawn above it and is not
    // masked. showUserLabels() shows either this or the picture.
    avatarFrame->addChild(initialLabel, 2);

    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("ho_ten.png")) {
        plate->setPosition(engine::Vec2(barSize.width - plate->getContentSize().width / 2 - 10, middle));
        bar->addChild(plate);
    }
    // Name and id share this left edge. The name hangs by its top and the id stands on its bottom:
    // with a frame 100 high and a middle of 50, the name starts at 90 and goes down, and the id
    // starts at 10 and goes up.
    const float textX = avatarFrame->getPositionX() + 1.2f * frameSize.width;
    nameLabel = ttfLabel("", game_config::__GAMEFONT_BOLD_TTF__, 32, "lbUserName");
    nameLabel->enableShadow(engine::Color4B(159, 119, 37, 255), engine::Size(1, -1), 1);
    nameLabel->setColor(kCream);
    nameLabel->setAnchorPoint(engine::Vec2(0, 1));
    nameLabel->setPosition(engine::Vec2(textX, middle + 0.4f * frameSize.height));
    bar->addChild(nameLabel);
    idLabel = ttfLabel("", game_config::__GAMEFONT_TTF__, 32, "lbUserId");
    idLabel->enableShadow(engine::Color4B(8, 84, 74, 255), engine::Size(2, -1), 1);
    idLabel->setAnchorPoint(engine::Vec2(0, 0));
    idLabel->setPosition(engine::Vec2(textX, middle - 0.4f * frameSize.height));
    bar->addChild(idLabel);

    engine::ui::Button* topUp = frameButton("napvang.png", "btnTopUp");
    // Lies beyond the right end of the bar's image. The gap grows with the window: 50 units at a
    // width of 1280 and 75 at 1920.
    topUp->setPosition(
        engine::Vec2(barSize.width + topUp->getContentSize().width / 2 + 50 * window.width / 1280, middle));
    topUp->addClickEventListener([this](engine::Ref*) { showBuyGoldLayer(true); });
    bar->addChild(topUp);
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("newcoin.png")) {
        coin->setPosition(engine::Vec2(0, topUp->getContentSize().height / 2));
        topUp->addChild(coin);
    }
    topupShortcut = engine::ui::Button::create("nap1.png", "nap1.png", "", Widget::TextureResType::PLIST);
    topupShortcut->setName("btnTopUpShortcut");
    // Centred on the right edge of the top-up button, so the two overlap by half the shortcut's
    // width.
    topupShortcut->setPosition(engine::Vec2(topUp->getPositionX() + topUp->getContentSize().width / 2, middle));
    // Hidden until onTopupConfig() has set the flag; showTopupShortcut() reveals a button that
    // already exists.
    topupShortcut->setVisible(lobby_info::__ENABLE_NAP__);
    topupShortcut->addClickEventListener([this](engine::Ref*) { showBuyGoldLayer(true); });
    bar->addChild(topupShortcut);
    // Created without a picture, because the repeating animation supplies its frames.
    engine::Sprite* shine = engine::Sprite::create();
    shine->setPosition(engine::Vec2(topupShortcut->getContentSize().width / 2,
                                    topupShortcut->getContentSize().height / 2));
    shine->runAction(engine::RepeatForever::create(engine::Animate::create(napAnimation())));
    topupShortcut->addChild(shine);

    goldLabel = ttfLabel("", game_config::__GAMEFONT_TTF__, 32, "lbGold");
    goldLabel->setColor(kCream);
    goldLabel->enableOutline(engine::Color4B(16, 19, 17, 255));
    // Sits exactly on the top-up button. It can take that position unchanged because both are
    // children of the bar, and being added later puts it on top.
    goldLabel->setPosition(topUp->getPosition());
    bar->addChild(goldLabel);

    createJarButton(bar);
    // Has to stay last: showUserLabels() tests only nameLabel for null and then uses the id,
    // initial and avatar nodes, which must all exist by then.
    showUserLabels();
}

void SelectScreen::createJarButton(engine::Node* bar) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float middle = bar->getContentSize().height / 2;
    jarButton = frameButton("hu_bai.png", "btnJar");
    // The bar starts at x 0, so the window's width can be used as a bar coordinate to place the
    // button against the right edge.
    jarButton->setPosition(engine::Vec2(window.width - jarButton->getContentSize().width / 2, middle));
    jarButton->setVisible(lobby_info::__ENABLE_JAR__);
    jarButton->addClickEventListener([this](engine::Ref*) {
        // The history is requested first and the layer is opened without waiting for the answer.
        GameTransition::getInstance()->getConnector()->send(extcmd::__JAR_HISTORY__,
                                                            std::make_shared<connection_object>(), false);
        if (jarLayer) jarLayer->showJarLayer(true);
    });
    bar->addChild(jarButton);
    const engine::Size buttonSize = jarButton->getContentSize();
    // Start values for the case that the backing sprite is missing: the value label is still
    // placed, just measured from the button's left edge with a width of zero.
    engine::Vec2 vachPosition(0, buttonSize.height / 2 + 3);
    float vachWidth = 0;
    if (engine::Sprite* vach = engine::Sprite::createWithSpriteFrameName("hubai_vach.png")) {
        vachWidth = vach->getContentSize().width;
        // Puts the plate to the left of the button with 5 units of overlap. For a plate 200 wide
        // the centre is at -95, and the value label below then ends at -95 + 80 = -15.
        vachPosition.x = -vachWidth / 2 + 5;
        vach->setPosition(vachPosition);
        jarButton->addChild(vach);
    }
    jarValueLabel = ttfLabel(Utils::formatNumberDisplay(lobby_info::__JAR__), game_config::__GAMEFONT_BOLD_TTF__,
                             30, "lbJar");
    jarValueLabel->setColor(kCream);
    // Anchored at the right, so the number grows to the left and its end stays still while the
    // jitter changes its digits.
    jarValueLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    jarValueLabel->setPosition(engine::Vec2(vachPosition.x + 0.4f * vachWidth, vachPosition.y - 10));
    jarButton->addChild(jarValueLabel);
    engine::Label* caption = engine::Label::createWithBMFont(game_config::__INGAME_FONT__, "HŨ VÀNG");
    caption->setAnchorPoint(engine::Vec2(1, 0.5f));
    caption->setPosition(jarValueLabel->getPosition() +
                         engine::Vec2(10, caption->getContentSize().height + 20));
    jarButton->addChild(caption);
    if (engine::Sprite* rule = engine::Sprite::createWithSpriteFrameName("line_space_list.png")) {
        rule->setName("jarRule");
        // Stretches the rule to 60 percent of the plate: a plate of 200 and a rule of 300 give 120
        // / 300 = 0.4. The lower bound of 1 keeps an empty image from causing a division by zero.
        rule->setScaleX(0.6f * vachWidth / std::max(1.0f, rule->getContentSize().width));
        rule->setPosition(jarValueLabel->getPosition() +
                          engine::Vec2(5, 0.65f * jarValueLabel->getContentSize().height));
        jarButton->addChild(rule);
    }
    // Scheduled on the label and not on the screen, so the updates end together with the label
    // they write to.
    jarValueLabel->schedule([this](float dt) { jitterJackpot(dt); }, "hubai");
}

void SelectScreen::jitterJackpot(float dt) {
    jarClock_ += dt;
    // The threshold is drawn anew on each call, between 0.5 and 1 second, which makes the rhythm
    // irregular. With the clock at 0.6, a draw below 0.2 lets the value change; before 0.5 it
    // cannot change at all.
    if (jarClock_ <= 0.5f + 0.5f * uniform()) return;
    jarClock_ = 0;
    // The addition is for display only and starts from the real __JAR__ each time, so it does not
    // build up. A jackpot of 100000 with a draw of 0.5 shows as 102500.
    const float shown = static_cast<float>(lobby_info::__JAR__) + uniform() * kJitterAmount;
    jarValueLabel->setString(Utils::formatNumberDisplay(static_cast<int64_t>(shown)));
}

// Decides by what is on screen, in a fixed order: open overlays are closed first, then game
// selection offers to log out, and otherwise the player is in a table list and asks to leave it.
void SelectScreen::onBackButton() {
    if (!hasNoOverlay()) {
        // Close whatever covers the lobby, in this order; nothing is sent.
        for (engine::Node* layer : {settingLayer, rankLayer, notifycationLayer, supportLayer, chuyenVangLayer,
                                    giftLayer, infomeLayer}) {
            // The loop does not stop at the first match, so one press closes whichever of these
            // layers are visible.
            if (layer && layer->isVisible()) showFullScreenLayer(layer, false);
        }
        return;
    }
    if (selectGameLayer && selectGameLayer->isVisible()) {
        // The 1 asks for two buttons; the logout itself happens in onConfirmLogout(), not here.
        openDialog(kZDialog, ConstString::getInstance()->getString("LOGOUT"), 1,
                   [this](DialogFactory* dialog) { onConfirmLogout(dialog); });
        return;
    }
    // The layers are not swapped here. That is done by onLeaveLobby() when its response comes, so
    // the table list stays up until then.
    showMarquee(true);
    setRotating(true);
    GameTransition::getInstance()->getConnector()->send(extcmd::__UN_SELECT_GAME__,
                                                        std::make_shared<connection_object>(), false);
}

void SelectScreen::showTopBar(bool show) {
    // The bar may not have been built yet, since responses can call this at any time; the other
    // show methods guard their nodes in the same way.
    if (userInfoLayer) userInfoLayer->setVisible(show);
}

void SelectScreen::setGoldLabels() {
    const std::string gold = Utils::formatNumberDisplay(user_info::gold);
    if (goldLabel) goldLabel->setString(gold);
    // The gold is also shown on two other layers, which are found by name. A layer not yet built,
    // a missing child or a child of another type is passed over.
    for (const auto& [layer, name] : {std::make_pair(transactionLayer, "goldtranlb"),
                                      std::make_pair(buyGoldLayer, "goldbuylb")}) {
        if (auto* label = layer ? dynamic_cast<engine::Label*>(layer->getChildByName(name)) : nullptr) {
            label->setString(gold);
        }
    }
}

void SelectScreen::showJarButton(bool show) {
    if (!jarButton) return;
    jarButton->setVisible(show);
    // Writes the exact jackpot at once instead of leaving the old text until the next jitter. The
    // label is created together with the button, so the test above covers both.
    if (show) jarValueLabel->setString(Utils::formatNumberDisplay(lobby_info::__JAR__));
}

void SelectScreen::showUserLabels() {
    if (!nameLabel) return;
    const bool loggedIn = lobby_info::__LOGINED__;
    // Logged out, the texts are emptied rather than the nodes hidden. The name is shortened
    // through Utils::stringFirst() with a limit of 10 to fit the bar.
    nameLabel->setString(loggedIn ? Utils::stringFirst(shownName(), 10) : "");
    idLabel->setString(loggedIn ? "ID: " + std::to_string(user_info::userId) : "");
    initialLabel->setString(loggedIn ? Utils::firstCharacter(shownName()) : "");
    const bool picture = !user_info::avatar.empty();
    // Initial and picture exclude each other, and an empty avatar string is what selects the
    // initial.
    initialLabel->setVisible(!picture);
    avatarFrame->loadTexture(picture ? "avatar_menu2.png" : "avatar_menu.png", Widget::TextureResType::PLIST);
    // The size of 100 equals the diameter of the round mask set up in createUserInfoLayer();
    // change the two together.
    if (picture) Utils::loadAvatar(avatarSprite, 100, user_info::avatar);
    setGoldLabels();
}

void SelectScreen::showTopupShortcut() {
    if (topupShortcut) topupShortcut->setVisible(true);
}

// ---- Bottom bar ------------------------------------------------------------------------------------------

void SelectScreen::createOptionBotLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Visible from the start, unlike the top bar, because settings and support can be used without
    // a login.
    optionBotLayer = addLobbyLayer("optionBotLayer", kZBase, true);
    auto* layout = engine::ui::Layout::create();
    // Laid out for a height of 720, where the strip is 90 high; a window 1080 high makes it 135.
    layout->setContentSize(engine::Size(window.width, 90 * window.height / 720));
    optionBotLayer->addChild(layout);
    auto* bar = engine::ui::ImageView::create("bottom.png", Widget::TextureResType::PLIST);
    bar->setName("bottomBar");
    bottomBar = bar;
    // Nine-slice mode comes before the new size, so the image is stretched in its middle parts and
    // keeps its corners.
    bar->setScale9Enabled(true);
    const float barWidth = 960 * window.width / 1280;
    bar->setContentSize(engine::Size(barWidth, bar->getContentSize().height));
    bar->setPosition(engine::Vec2(window.width - barWidth / 2 - 5, layout->getContentSize().height / 2));
    layout->addChild(bar);
    // Six equal slots, with five lines between them. In a window 1280 wide the bar is 960 and a
    // slot 160, which puts the lines at 160, 320 and so on up to 800.
    const float slot = barWidth / 6;
    for (int k = 1; k <= 5; ++k) {
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("gach_cheo.png")) {
            line->setPosition(engine::Vec2(k * slot, bar->getContentSize().height / 2));
            bar->addChild(line);
        }
    }
    // One row per button, from left to right. moneyButton ties its visibility to __ENABLE_DOI__,
    // and needsLogin sends a logged-out player to the login form instead of calling open.
    const struct {
        const char* frame;
        const char* name;
        float y;
        bool moneyButton;
        void (SelectScreen::*open)();
        bool needsLogin;
    } icons[] = {
        {"setting_icon.png", "btnSettings", 20, false, &SelectScreen::openSettings, false},
        {"xephang_icon.png", "btnLeaderboard", 20, false, &SelectScreen::openLeaderboard, true},
        {"chuyenvang_icon.png", "btnTransfer", 20, true, &SelectScreen::openTransfer, true},
        {"support_icon.png", "btnSupport", 20, true, &SelectScreen::openSupport, false},
        {"thu_icon.png", "btnMessage", 20, true, &SelectScreen::openMessages, true},
        {"qua_icon.png", "btnGift", 25, true, &SelectScreen::openGifts, true},
    };
    for (int k = 0; k < 6; ++k) {
        auto* button = engine::ui::Button::create(icons[k].frame, "", "", Widget::TextureResType::PLIST);
        button->setName(icons[k].name);
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        // The half slot centres the button: with slots of 160 the first sits at 80 and the last at
        // 880. Its anchor is at the bottom, so y is the height of its lower edge.
        button->setPosition(engine::Vec2((k + 0.5f) * slot, icons[k].y));
        button->setVisible(!icons[k].moneyButton || lobby_info::__ENABLE_DOI__);
        // Copied out of the table because the click handler runs long after this local array is
        // gone.
        const auto open = icons[k].open;
        const bool needsLogin = icons[k].needsLogin;
        button->addClickEventListener([this, open, needsLogin](engine::Ref*) {
            // Tested on each tap, not when the button is built, so one button serves the player
            // before and after login.
            if (needsLogin && !lobby_info::__LOGINED__) {
                showDangNhapLayer(true);
            } else {
                (this->*open)();
            }
        });
        bar->addChild(button);
        // Index 4 is the message row of the table, and reordering the table means changing it. The
        // button must already be in the bar, because addMessageBadge() reaches the bar through
        // getParent().
        if (k == 4) addMessageBadge(button);
    }

    auto* cashOut = engine::ui::Button::create("mua_the.png", "", "", Widget::TextureResType::PLIST);
    cashOutButton = cashOut;
    cashOut->setName("btnBuyCard");
    cashOut->setTitleFontName(game_config::__SF_TITLE_FONT__);
    cashOut->setTitleText(raw_string::text(raw_string::__DT__));
    // Lifts the title 5 units above its default place on the button.
    cashOut->getTitleRenderer()->setPositionY(cashOut->getTitleRenderer()->getPositionY() + 5);
    cashOut->setPosition(engine::Vec2(cashOut->getContentSize().width / 2,
                                      cashOut->getContentSize().height - layout->getContentSize().height / 2 - 8));
    cashOut->setVisible(lobby_info::__ENABLE_DOI__);
    cashOut->addClickEventListener([this](engine::Ref*) {
        // The same login rule as in the icon row, written out here because this button stands
        // outside the table.
        if (lobby_info::__LOGINED__) {
            showTransactionLayer(true, 0);
        } else {
            showDangNhapLayer(true);
        }
    });
    layout->addChild(cashOut);
}

void SelectScreen::addMessageBadge(engine::Node* messageButton) {
    const engine::Size size = messageButton->getContentSize();
    messageBadge = engine::Sprite::createWithSpriteFrameName("thu_new.png");
    // An empty sprite stands in when the frame is missing, so the code below and later users of
    // the badge need no null test.
    if (!messageBadge) messageBadge = engine::Sprite::create();
    messageBadge->setName("messageBadge");
    messageBadge->setScale(1.5f);
    messageBadge->setPosition(engine::Vec2(size.width, size.height));
    messageBadge->setVisible(false);
    messageButton->addChild(messageBadge);
    messageCountLabel = engine::Label::createWithBMFont(game_config::__SF_SEMIBOLD_FONT__, "2");
    messageCountLabel->setName("lbMessageCount");
    messageCountLabel->setScale(0.8f);
    messageCountLabel->setPosition(
        engine::Vec2(messageBadge->getContentSize().width / 2, messageBadge->getContentSize().height / 2));
    // A steady pulse: half a second up to full size, then half a second down to 0.6, repeated for
    // as long as the label lives.
    messageCountLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.6f), nullptr)));
    // As a child of the badge, the count is shown and hidden with it and also takes on its scale
    // of 1.5.
    messageBadge->addChild(messageCountLabel);
    // The announcements' badge, on the bar over the settings button's top-right corner; the announcement
    // list shows it.
    announcementBadge = engine::Sprite::createWithSpriteFrameName("thu_new.png");
    if (!announcementBadge) announcementBadge = engine::Sprite::create();
    announcementBadge->setName("announcementBadge");
    announcementBadge->setVisible(false);
    engine::Node* bar = messageButton->getParent();
    // Finds the settings button by name, which works because its row comes before the message row
    // and is already in the bar.
    if (engine::Node* settings = bar->getChildByName("btnSettings")) {
        const engine::Size size = settings->getContentSize();
        announcementBadge->setPosition(settings->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
    }
    // Added to the bar and not to the settings button, so its position is given in bar
    // coordinates.
    bar->addChild(announcementBadge);
}

void SelectScreen::showBottomBar(bool show) {
    if (optionBotLayer) optionBotLayer->setVisible(show);
}

void SelectScreen::showMoneyButtons(bool withAgencies) {
    // Changes only nodes that exist now. For bars built later the caller also has to set
    // __ENABLE_DOI__, as onCashoutConfig() does.
    for (const char* name : kMoneyButtons) showChild(bottomBar, name, true);
    if (cashOutButton) cashOutButton->setVisible(true);
    showChild(infomeLayer, "btnProfileTransfer", true);
    if (withAgencies) showAgenciesTab();
}

void SelectScreen::openSettings() {
    showSettingLayer(true);
}
void SelectScreen::openLeaderboard() {
    showRankLayer(true);
}
void SelectScreen::openTransfer() {
    showChuyenVangLayer(true, "");
}
void SelectScreen::openSupport() {
    showSupportLayer(true);
}
void SelectScreen::openMessages() {
    // Tab 1 holds the messages; onAnnouncements() opens the same layer on tab 0.
    showNotifycationLayer(true, 1);
}
void SelectScreen::openGifts() {
    showGiftLayer(true);
}

// ---- Marquee and expand menu -----------------------------------------------------------------------------

void SelectScreen::createMarqueeText() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* plate = engine::ui::ImageView::create("bg_chuchay.png", Widget::TextureResType::PLIST);
    plate->setName("marqueeStrip");
    const engine::Size plateSize = plate->getContentSize();
    // The strip's upper edge lies 135 units below the top in a window 720 high, and the distance
    // scales with the height.
    plate->setPosition(engine::Vec2(window.width / 2, window.height - 135 * window.height / 720 - plateSize.height / 2));
    // Stays hidden until showMarqueeStrip() is called, which the handlers do when they move to or
    // from game selection.
    plate->setVisible(false);
    addChild(plate, kZMarquee);
    marqueeStrip = plate;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(plateSize);
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(engine::Vec2(plateSize.width / 2, plateSize.height / 2));
    plate->addChild(holder);
    // Read once, when the strip is built; an empty marquee text falls back to the default title.
    const std::string text =
        lobby_info::__MARQUEE__.empty() ? raw_string::text(raw_string::MARQUEE_DEFAULT_TITLE) : lobby_info::__MARQUEE__;
    // Two copies of the text, one window width apart, follow each other so that the strip does not
    // run empty between passes.
    for (int k = 0; k < 2; ++k) {
        engine::Label* label = ttfLabel(text, game_config::__GAMEFONT_TTF__, 28, k == 0 ? "lbMarquee1" : "lbMarquee2");
        label->setColor(kMarqueeText);
        label->setPosition(engine::Vec2(plateSize.width / 2 + k * window.width, plateSize.height / 2));
        holder->addChild(label);
        marqueeLabels_[k] = label;
    }
    // The copies are spaced by a window width, so a text at least that wide would run into its
    // twin. The second is then hidden but still moves, because the first one takes its new
    // position from it.
    if (marqueeLabels_[1]->getContentSize().width >= window.width) marqueeLabels_[1]->setVisible(false);
    holder->schedule([this](float dt) { scrollMarquee(dt); }, "autorun");
}

void SelectScreen::scrollMarquee(float dt) {
    const float window = engine::Director::getInstance()->getWinSize().width;
    engine::Label* first = marqueeLabels_[0];
    engine::Label* second = marqueeLabels_[1];
    first->setPositionX(first->getPositionX() - kMarqueeSpeed * dt);
    second->setPositionX(second->getPositionX() - kMarqueeSpeed * dt);
    // A label whose right edge has passed the left end goes one window width behind the other.
    // With a window of 1280 and a text of 400, the first at -201 and the second at 1079 send the
    // first to 2359.
    if (first->getPositionX() < -first->getContentSize().width / 2) first->setPositionX(second->getPositionX() + window);
    if (second->getPositionX() < -second->getContentSize().width / 2) {
        // Uses the first label's position after any wrap just made, so the spacing of one window
        // width is kept.
        second->setPositionX(first->getPositionX() + window);
    }
}

void SelectScreen::showMarqueeStrip(bool show) {
    if (marqueeStrip) marqueeStrip->setVisible(show);
}

void SelectScreen::createExpandLayer() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    expandLayer = addLobbyLayer("expandLayer", kZMenu, false);
    auto* panel = engine::ui::ImageView::create("bg_masage.png", Widget::TextureResType::PLIST);
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(200, 200));
    panel->setTouchEnabled(true);
    // For a panel of 200 by 200 this is flush with the right edge, with its top 60 units below the
    // window's top.
    panel->setPosition(engine::Vec2(window.width - 100, window.height - 100 - 60));
    expandLayer->addChild(panel);
    // The tab counts only for rows whose settings flag is false; a settings row opens the settings
    // layer and ignores it.
    const struct {
        const char* title;
        const char* name;
        float y;
        int tab;
        bool settings;
    } entries[] = {{"Thông báo", "btnExpandMessages", 0.8f, 1, false},
                   {"Cài đặt", "btnExpandSettings", 0.5f, 0, true},
                   {"THOÁT GAME", "btnExpandAnnouncements", 0.2f, 0, false}};
    for (const auto& entry : entries) {
        auto* button = engine::ui::Button::create();
        button->setName(entry.name);
        button->setTitleFontName(game_config::__BUTTON_FONT__);
        button->setTitleText(entry.title);
        // Must come before the size is set: otherwise the button would fit itself to its content
        // and not keep the larger touch area.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(100, 200.0f / 3));
        button->setPosition(engine::Vec2(100, entry.y * 200));
        // Plain copies for the click handler, since the table is a local that ends with this
        // method.
        const int tab = entry.tab;
        const bool settings = entry.settings;
        button->addClickEventListener([this, tab, settings](engine::Ref*) {
            // The menu is closed first, so it does not stay open over the layer chosen from it.
            showExpandLayer(false);
            if (settings) {
                showSettingLayer(true);
            } else {
                showNotifycationLayer(true, tab);
            }
        });
        panel->addChild(button);
    }
}

void SelectScreen::showExpandLayer(bool show) {
    if (expandLayer) expandLayer->setVisible(show);
}
