/*
 * Assembles a popup with a player's avatar, name, id and gold, and closes it on a tap. The
 * constructor makes the root layer, hands it the deletion of this object, and lays out the panel
 * from the avatar frame rightwards, with the rows placed around the id. Touches on the backdrop
 * and on the close button both go through positiveSelected() to remove(), which leaves hiding and
 * detaching to dialog_parts. The object must be created with `new`, and no caller may use it once
 * its layer is gone, which without a parent is already the case when remove() returns.
 */
#include "5_services/dialogs/UserInfoFactory.h"

#include "5_services/ConstString.h"
#include "5_services/Utils.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"
#include "6_state/user_info.h"

namespace {

constexpr float kPanelHeight = 230;
constexpr float kTextSize = 30;
constexpr int kNameCharacters = 20;
constexpr unsigned int kCircleSegments = 200;
const engine::Color3B kTextColor(180, 202, 203);
const engine::Color3B kIdColor(255, 188, 110);
constexpr int kNobodyLoggedIn = -1;

// The anchor decides which way the text extends from the position: (0, 0) puts its lower left
// corner there, (0, 1) its upper left one.
engine::Label* addText(engine::Node* parent, const std::string& text, const engine::Color3B& color,
                       const engine::Vec2& anchor, const engine::Vec2& position, int zOrder = 0) {
    engine::Label* label = engine::Label::createWithTTF(text, game_config::__GAMEFONT_TTF__, kTextSize);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, zOrder);
    return label;
}

}  // namespace

std::string UserInfoFactory::initialOf(const std::string& name) {
    return Utils::firstCharacter(name);
}

std::string UserInfoFactory::idText(int userId) {
    // The first test matters while nobody is logged in: an id of -1 would otherwise match and be
    // printed. With 42 logged in, 42 gives "ID: 42" and 7 gives "ID: --".
    if (user_info::userId == kNobodyLoggedIn || userId != user_info::userId) return "ID: --";
    return "ID: " + std::to_string(userId);
}

UserInfoFactory::UserInfoFactory(engine::Node* parent, int zOrder, const std::string& avatarAddress,
                                 int userId, int64_t fbId, const std::string& name, int64_t gold) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    // The visible area need not start at zero: the origin (0, 40) and a window of 800 by 480 give
    // (400, 280).
    const engine::Vec2 centre =
        director->getVisibleOrigin() + engine::Vec2(window.width / 2, window.height / 2);
    // Capturing the bare pointer works because the widgets that use it hang below the root layer,
    // and only that layer deletes this object.
    auto close = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        positiveSelected(sender, type);
    };

    rootLayer = dialog_parts::createRoot(parent, zOrder);
    // From here on the layer owns this object. The private destructor is reachable because the
    // lambda is written inside a member.
    rootLayer->adopt([this] { delete this; });
    backdrop = dialog_parts::createBackdrop(window, centre);
    backdrop->addTouchEventListener(close);

    // Taps on the box stay on it and do not close the popup through the backdrop.
    panel = engine::ui::ImageView::create("bg_masage.png", engine::ui::Widget::TextureResType::PLIST);
    panel->setScale9Enabled(true);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    panel->setContentSize(engine::Size(0.6f * window.width, kPanelHeight));
    panel->setPosition(centre);
    panel->setVisible(false);
    const engine::Size panelSize = panel->getContentSize();

    engine::ui::ImageView* frame = addAvatar(avatarAddress, fbId, name);

    // A frame 100 wide is centred at x = 70 and ends at 120; the texts then start at 70 + 60 =
    // 130.
    const float idX = frame->getPositionX() + 0.6f * frame->getContentSize().width;
    engine::Label* id = addText(panel, idText(userId), kIdColor, engine::Vec2(0, 0.5f),
                                engine::Vec2(idX, panelSize.height / 2));
    // The id sits at mid-height and the other rows are measured from it. With a panel 230 high and
    // a label 36 high, the name's lower edge is at 115 + 18 + 10 = 143 and the coin's top at 115 -
    // 18 - 10 = 87.
    const float idHalfHeight = id->getContentSize().height / 2;
    ConstString* strings = ConstString::getInstance();
    addText(panel, strings->getString(strings->ACCOUNT) + ": " + Utils::stringFirst(name, kNameCharacters),
            kTextColor, engine::Vec2(0, 0), engine::Vec2(idX, id->getPositionY() + idHalfHeight + 10));

    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("newcoin.png");
    coin->setScale(0.5f);
    coin->setAnchorPoint(engine::Vec2(0, 1));
    coin->setPosition(engine::Vec2(idX, id->getPositionY() - idHalfHeight - 10));
    panel->addChild(coin);
    // The content size ignores the scale of 0.5. A coin of 40 by 40 shows 20 wide, the gold text
    // starts 50 right of the coin's left edge, and its top is 5 above the coin's.
    const engine::Size coinSize = coin->getContentSize();
    addText(panel, Utils::formatNumberDisplay(gold), engine::Color3B::YELLOW, engine::Vec2(0, 1),
            engine::Vec2(coin->getPositionX() + coinSize.width + 10,
                         coin->getPositionY() + 0.125f * coinSize.height));

    auto* closeButton =
        engine::ui::Button::create("close_tx.png", "", "", engine::ui::Widget::TextureResType::PLIST);
    const engine::Size buttonSize = closeButton->getContentSize();
    closeButton->setPosition(
        engine::Vec2(panelSize.width - buttonSize.width / 2, panelSize.height - buttonSize.height / 2));
    closeButton->addTouchEventListener(close);
    panel->addChild(closeButton);

    // The backdrop goes in first, so the panel is drawn over it.
    rootLayer->addChild(backdrop);
    rootLayer->addChild(panel);
}

engine::ui::ImageView* UserInfoFactory::addAvatar(const std::string& avatarAddress, int64_t fbId,
                                                  const std::string& name) {
    auto* frame =
        engine::ui::ImageView::create(avatarAddress.empty() ? "avatar_play.png" : "avatar_play2.png",
                                      engine::ui::Widget::TextureResType::PLIST);
    frame->setScale9Enabled(true);
    frame->setTouchEnabled(true);
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size frameSize = frame->getContentSize();
    frame->setPosition(engine::Vec2(frameSize.width / 2 + 20, panel->getContentSize().height / 2));
    panel->addChild(frame, 1);
    const engine::Vec2 frameCentre(frameSize.width / 2, frameSize.height / 2);

    // The picture, cut round; the image cache fills the sprite in a later frame.
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The radius matches the picture size requested below: a frame 100 wide gives a circle of
    // radius 45 and a picture size of 90.
    stencil->drawSolidCircle(engine::Vec2::ZERO, frameSize.width / 2 - 5, 0, kCircleSegments,
                             engine::Color4F::WHITE);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(frameCentre);
    frame->addChild(clip, -1);
    engine::Sprite* picture = engine::Sprite::create();
    clip->addChild(picture);
    Utils::loadAvatar(picture, frameSize.width - 10, avatarAddress);

    engine::Label* initial =
        addText(frame, initialOf(name), kTextColor, engine::Vec2(0.5f, 0.5f), frameCentre, 2);
    // The letter stands in only when there is neither an address nor an fbId; a nonzero fbId alone
    // already hides it.
    initial->setVisible(avatarAddress.empty() && fbId == 0);
    return frame;
}

void UserInfoFactory::show() {
    // Between remove() and the next frame the nodes still exist; the test keeps them from being
    // shown again.
    if (!removed) dialog_parts::popIn(backdrop, panel);
}

void UserInfoFactory::remove() {
    // The flag goes by reference, so a second call during the wait for the next frame returns at
    // once.
    dialog_parts::removeNextFrame(removed, rootLayer, backdrop, panel);
}

void UserInfoFactory::positiveSelected(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // remove() may delete this object, so nothing that uses a member may follow it.
    if (type == engine::ui::Widget::TouchEventType::ENDED) remove();
}

bool UserInfoFactory::isVisible() const {
    // The backdrop speaks for the whole popup: popIn() shows it and remove() hides it at once,
    // before the nodes are detached.
    return backdrop->isVisible();
}
