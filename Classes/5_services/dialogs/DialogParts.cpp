/*
 * Builds the node tree that modal dialogs share and takes it down again. createRoot() makes the
 * layer that carries a dialog, the other builders make the pieces to hang under it, and popIn()
 * reveals them. The layer owns the dialog's plain object through the function given to adopt(), so
 * destroying the layer ends the dialog. removeNextFrame() is the way out: it makes the dialog
 * inert at once, then either drops the layer's hold on itself or leaves the detaching to an action
 * on the panel.
 */
#include "5_services/dialogs/DialogParts.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"

namespace dialog_parts {
namespace {

constexpr uint8_t kPressedOpacity = 80;

// Switches off the touches of every widget below the node, the node included.
void stopTouches(engine::Node* node) {
    // Nodes that are not widgets fail the cast, but their children are still visited, so a button
    // below a plain node is reached too.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) widget->setTouchEnabled(false);
    for (engine::Node* child : node->getChildren()) stopTouches(child);
}

}  // namespace

DialogLayer* DialogLayer::create() {
    return engine::createAutoreleased<DialogLayer>();
}

DialogLayer::~DialogLayer() {
    // The function is empty when nothing was adopted, and calling an empty std::function would
    // throw.
    if (deleteOwner_) deleteOwner_();
}

void DialogLayer::holdWithoutParent() {
    // The flag keeps retain() and release() paired: a second call adds no reference, so one
    // dropHold() undoes it.
    if (held_) return;
    held_ = true;
    retain();
}

bool DialogLayer::dropHold() {
    if (!held_) return false;
    // Cleared first, because release() may destroy this layer; after it no member may be touched.
    held_ = false;
    release();
    return true;
}

DialogLayer* createRoot(engine::Node* parent, int zOrder) {
    DialogLayer* root = DialogLayer::create();
    root->setCascadeOpacityEnabled(true);
    if (parent) {
        parent->addChild(root, zOrder);
    } else {
        engine::log("dialog: no parent to attach to; the dialog is not shown");
        // The new layer is autoreleased, so without a parent or this hold it would soon be
        // destroyed, and an adopted dialog object with it.
        root->holdWithoutParent();
    }
    return root;
}

engine::ui::ImageView* createBackdrop(const engine::Size& size, const engine::Vec2& centre) {
    auto* backdrop = engine::ui::ImageView::create("marquee.png");
    backdrop->setScale9Enabled(true);
    backdrop->setTouchEnabled(true);
    backdrop->setSwallowTouches(true);
    backdrop->setContentSize(size);
    backdrop->setPosition(centre);
    backdrop->setVisible(false);
    return backdrop;
}

engine::ui::Layout* createPanel(const engine::Size& size, const engine::Vec2& centre) {
    auto* panel = engine::ui::Layout::create();
    panel->setContentSize(size);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(centre);
    panel->setTouchEnabled(true);

    auto* background = engine::ui::ImageView::create("dialog2.png");
    const engine::Size picture = background->getContentSize();
    // An empty picture would mean a division by zero, so it stays unscaled. A 300 by 100 picture
    // on a 600 by 300 panel gets the scales 2 and 3.
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(size.width / picture.width, size.height / picture.height);
    }
    background->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    panel->addChild(background);
    return panel;
}

float addTitle(engine::ui::Layout* panel, const std::string& title, const engine::Size& barSize) {
    const engine::Size& panelSize = panel->getContentSize();
    auto* bar = engine::ui::ImageView::create("bar.png", engine::ui::Widget::TextureResType::PLIST);
    if (barSize.width > 0 && barSize.height > 0) {
        bar->setScale9Enabled(true);
        bar->setContentSize(barSize);
    }
    // Computed after the optional resize, since it depends on the bar's final height: a panel 400
    // high with a bar 50 high gives 400 - 10 = 390.
    const float barY = panelSize.height - 0.2f * bar->getContentSize().height;
    bar->setPosition(engine::Vec2(panelSize.width / 2 + 10, barY));
    panel->addChild(bar);

    engine::Sprite* tab = engine::Sprite::createWithSpriteFrameName("tieu_de.png");
    const engine::Size tabSize = tab->getContentSize();
    tab->setPosition(engine::Vec2(tabSize.width / 2, barY));
    panel->addChild(tab);

    engine::Label* titleLabel = engine::Label::createWithBMFont(kTitleFont, title);
    titleLabel->setScale(1.2f);
    titleLabel->setPosition(engine::Vec2(tabSize.width / 2, tabSize.height / 2 + 5));
    tab->addChild(titleLabel);
    return barY;
}

engine::ui::Button* createButton(const ButtonLook& look) {
    auto* button = engine::ui::Button::create(look.normal, look.pressedAndDisabled, look.pressedAndDisabled,
                                              engine::ui::Widget::TextureResType::PLIST);
    button->setTitleFontName(kTextFont);
    button->setTitleText(look.title);
    button->setTitleFontSize(look.titleSize);
    button->setTitleColor(look.titleColor);
    return button;
}

bool pressFeedback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A null sender or one that is not a node also ends here and never counts as a press.
    if (!button) return false;
    switch (type) {
        case engine::ui::Widget::TouchEventType::BEGAN:
            button->setOpacity(kPressedOpacity);
            return false;
        case engine::ui::Widget::TouchEventType::CANCELED:
            // Restores the look like a finished touch does, but reports false, so the caller runs
            // no action.
            button->setOpacity(255);
            return false;
        case engine::ui::Widget::TouchEventType::ENDED:
            button->setOpacity(255);
            return true;
        case engine::ui::Widget::TouchEventType::MOVED:
            return false;
    }
    return false;
}

void popIn(engine::ui::ImageView* backdrop, engine::Node* panel) {
    backdrop->setVisible(true);
    panel->setVisible(true);
    // ScaleTo starts from the scale the panel has when the action begins, so the small size must
    // be set first.
    panel->setScale(0.8f);
    panel->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(2.0f, 1.0f)));
}

void removeNextFrame(bool& removing, DialogLayer* root, engine::ui::ImageView* backdrop,
                     engine::Node* panel) {
    if (removing) return;
    // Set before anything can be destroyed, because the reference may point into the dialog object
    // that dropHold() deletes.
    removing = true;
    backdrop->setVisible(false);
    stopTouches(root);
    // A dialog that never had a parent has no frame to wait for: it goes now, with its object.
    if (root->dropHold()) return;
    panel->runAction(engine::CallFunc::create([root] {
        // The clean-up below stops this very action; keep what is needed on the stack.
        engine::Node* layer = root;
        // Without this reference the layer could be destroyed inside removeFromParent(), as soon
        // as its parent lets go.
        layer->retain();
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParent();
        // Usually the last reference: the layer goes now, and the dialog object with it.
        layer->release();
    }));
}

}  // namespace dialog_parts
