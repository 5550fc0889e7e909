/*
 * Builds the frame the lobby dialogs share and the small widgets that go inside it. add() hangs
 * the dimmer and then the panel on the caller's layer, names the parts after look.name and returns
 * the panel for the caller to fill. Later code reaches a part again through find() by that name,
 * so names should be unique below the node searched. Nothing is kept here between calls; the state
 * is in the node tree.
 */
#include "2_lobby/profile/lobby_panel.h"

#include "5_services/dialogs/DialogParts.h"
#include "6_state/game_config.h"
#include "engine/base/Director.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace lobby_panel {

using engine::ui::Widget;

engine::ui::Layout* add(engine::Node* layer, const Look& look, std::function<void()> close) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const std::string name = look.name;
    auto* dimmer = engine::ui::ImageView::create(look.dimmer);
    dimmer->setName(name + "Dim");
    dimmer->setScale9Enabled(true);
    dimmer->setContentSize(window);
    dimmer->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    dimmer->setTouchEnabled(true);
    // The dimmer and the close button each hold their own copy of `close`, so whatever it captures
    // has to live as long as these nodes.
    dimmer->addClickEventListener([close](engine::Ref*) { close(); });
    layer->addChild(dimmer);

    // One side of zero or less is enough to select the default: (800, 0) also gives 1100 x 540.
    const engine::Size size = look.size.width > 0 && look.size.height > 0 ? look.size : kDialogSize;
    engine::ui::Layout* panel = dialog_parts::createPanel(size, look.centre);
    panel->setName(name);
    layer->addChild(panel);
    // With an icon the bar gets an empty title, because the title is then drawn further down
    // beside the icon; passing it here too would show it twice.
    const float barY = dialog_parts::addTitle(panel, look.icon ? std::string() : look.title,
                                              engine::Size(look.barWidth, 60));
    if (look.icon) {
        // The title plate is the panel's only sprite: the icon and the title go on it.
        engine::Node* plate = nullptr;
        for (engine::Node* child : panel->getChildren()) {
            // The last sprite among the children wins, so this search has to run before another
            // sprite is put directly on the panel.
            if (dynamic_cast<engine::Sprite*>(child)) plate = child;
        }
        if (plate) {
            const engine::Size plateSize = plate->getContentSize();
            float titleX = plateSize.width / 2;
            // An icon 60 wide is centred at x 50, covers 20 to 80, and the title starts at 90. If
            // the frame is not found, the title starts at the middle of the plate.
            if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(look.icon)) {
                icon->setName(name + "Icon");
                icon->setPosition(engine::Vec2(icon->getContentSize().width / 2 + 20, plateSize.height / 2));
                plate->addChild(icon);
                titleX = icon->getContentSize().width + 30;
            }
            engine::Label* title = engine::Label::createWithBMFont(game_config::__SF_TITLE_FONT__, look.title);
            title->setAnchorPoint(engine::Vec2(0, 0.5f));
            title->setPosition(engine::Vec2(titleX, plateSize.height / 2 + 5));
            plate->addChild(title);
        }
    }
    auto* closeButton = engine::ui::Button::create("close_icon.png", "close_icon.png", "close_icon.png",
                                                   Widget::TextureResType::PLIST);
    closeButton->setName(name + "Close");
    const engine::Size closeSize = closeButton->getContentSize();
    // The sum takes the bar as centred 10 to the right of the panel's middle and keeps the button
    // 5 inside its right end. For a panel of 1100, a bar of 1031 and a button 60 wide: 550 + 10 +
    // 515.5 - 30 - 5 = 1040.5.
    closeButton->setPosition(engine::Vec2(size.width / 2 + 10 + look.barWidth / 2 - closeSize.width / 2 - 5, barY));
    closeButton->addClickEventListener([close](engine::Ref*) { close(); });
    panel->addChild(closeButton);
    return panel;
}

engine::ui::Button* button(const char* normal, const char* pressedAndDisabled, const char* name,
                           const std::string& title, float titleSize) {
    auto* made = engine::ui::Button::create(normal, pressedAndDisabled, pressedAndDisabled,
                                            Widget::TextureResType::PLIST);
    made->setName(name);
    made->setTitleFontName(game_config::__GAMEFONT_TTF__);
    made->setTitleText(title);
    made->setTitleFontSize(titleSize);
    return made;
}

engine::Vec2 dialogCentre() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width / 2, window.height / 2 - 30);
}

void fitWidth(engine::Node* label, float width) {
    const float natural = label->getContentSize().width;
    // A label 300 wide with a limit of 240 gets scale 0.8. One that fits keeps the scale it has,
    // and the second test keeps a zero width out of the division.
    if (natural > width && natural > 0) label->setScale(width / natural);
}

engine::ui::ScrollView* scrollList(const engine::Size& size, const char* name, bool vertical) {
    auto* list = engine::ui::ScrollView::create();
    list->setName(name);
    list->setDirection(vertical ? engine::ui::ScrollView::Direction::VERTICAL
                                : engine::ui::ScrollView::Direction::HORIZONTAL);
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    // This is only the visible window; the caller sets the inner container's size and adds the
    // content, as createRuleLayer() does.
    list->setContentSize(size);
    return list;
}

engine::Sprite* addAvatarClip(engine::Node* frame, const char* spriteName) {
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The circle is only a mask: the clipping node shows its children where the stencil draws, so
    // the white itself is not seen.
    stencil->drawSolidCircle(centre, 50, 0, 200, engine::Color4F::WHITE);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    frame->addChild(clip);
    // The sprite starts without a picture; the caller sets one on the returned pointer.
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setName(spriteName);
    sprite->setPosition(centre);
    clip->addChild(sprite);
    return sprite;
}

engine::Node* find(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        // A child's whole subtree is searched before its next sibling, and the root's own name is
        // not compared.
        if (engine::Node* found = find(child, name)) return found;
    }
    return nullptr;
}

void setUsable(engine::ui::Button* button, bool usable) {
    if (!button) return;
    // Both calls are needed: the first stops the taps, the second only changes the look.
    button->setTouchEnabled(usable);
    button->setBright(usable);
}

}  // namespace lobby_panel
