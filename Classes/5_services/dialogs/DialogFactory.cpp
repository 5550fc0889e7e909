/*
 * Builds the general message box and passes its button touches to the caller's callbacks. The
 * constructor creates root layer, backdrop and panel, fills in title and text, and lets addButtons
 * choose the buttons; show then makes the box visible. A touch goes from a button's listener
 * through positiveSelected or negativeSelected to the stored callback, which decides whether to
 * call remove. The removed flag links these steps: once it is set, show has no effect.
 */
#include "5_services/dialogs/DialogFactory.h"

#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogParts.h"
#include "desktop/SessionHooks.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"

namespace {

const engine::Size kPanelSize(601, 306);
const engine::Size kTitleBarSize(601, 60);
const engine::Color3B kContentColor(180, 202, 203);
const engine::Color3B kConfirmColor(234, 197, 71);
const engine::Color3B kCancelColor(0, 188, 252);
const engine::Color4B kConfirmShadow(33, 19, 11, 255);
constexpr float kButtonScale = 0.8f;

// The values are those callers pass as the constructor's buttons argument, so they must not be
// renumbered.
enum ButtonSet { kConfirmAndCancel = 1, kConfirmOnly = 0 };

// A dialog button with its title shadow, at x on the usual button row.
engine::ui::Button* addButton(engine::ui::Layout* panel, const dialog_parts::ButtonLook& look,
                              const engine::Color4B& shadow, float xFromCentre) {
    engine::ui::Button* button = dialog_parts::createButton(look);
    button->getTitleRenderer()->enableShadow(shadow, engine::Size(1, -1), 1);
    button->setScale(kButtonScale);
    const engine::Size size = button->getContentSize();
    // The size is the unscaled one. For a button 200 wide, 0.6 puts the centre 120 from the
    // middle; drawn at 0.8 it is 160 wide, so a pair has a gap of 80. The 0.4 is half of
    // kButtonScale, which sets the drawn lower edge 10 above the panel's bottom; change the two
    // together.
    button->setPosition(
        engine::Vec2(panel->getContentSize().width / 2 + xFromCentre * size.width, 0.4f * size.height + 10));
    panel->addChild(button);
    return button;
}

}  // namespace

DialogFactory::DialogFactory(engine::Node* parent, int zOrder, bool /*flag*/, const std::string& title,
                             const std::string& content, int buttons, Callback positive, Callback negative)
    : negativeCallback(std::move(negative)), positiveCallback(std::move(positive)) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre =
        director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);

    rootLayer = dialog_parts::createRoot(parent, zOrder);
    // The root layer becomes the owner and deletes this object when it goes, which is why the
    // listeners may capture this. Callers must drop their pointer after remove.
    rootLayer->adopt([this] { delete this; });
    backdrop = dialog_parts::createBackdrop(visible, centre);
    panel = dialog_parts::createPanel(kPanelSize, centre);
    panel->setVisible(false);
    dialog_parts::addTitle(panel, title, kTitleBarSize);

    contentLabel = engine::Label::createWithTTF(content, dialog_parts::kTextFont, 26);
    contentLabel->setColor(kContentColor);
    // Lines wrap at 601 - 60 = 541, which keeps 30 free on either side.
    contentLabel->setMaxLineWidth(kPanelSize.width - 60);
    contentLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    contentLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Lets the letters follow the label's opacity when it is changed.
    contentLabel->setCascadeOpacityEnabled(true);
    contentLabel->setPosition(engine::Vec2(kPanelSize.width / 2, kPanelSize.height / 2));
    panel->addChild(contentLabel);

    addButtons(buttons);
    rootLayer->addChild(backdrop);
    rootLayer->addChild(panel);
}

void DialogFactory::addButtons(int buttons) {
    // Any other value leaves the panel without buttons, so no touch can run a callback and the
    // caller has to call remove itself.
    if (buttons != kConfirmAndCancel && buttons != kConfirmOnly) return;
    ConstString* texts = ConstString::getInstance();
    const bool both = buttons == kConfirmAndCancel;
    // Beside a cancel button, confirm moves 0.6 widths to the right with a 28 title; alone it
    // stands in the middle with a 30 title.
    engine::ui::Button* confirm =
        addButton(panel,
                  {"button1.png", "button1_dis.png", texts->getString(texts->DONG_Y), both ? 28.0f : 30.0f,
                   kConfirmColor},
                  kConfirmShadow, both ? 0.6f : 0.0f);
    confirm->setName(kPositiveButtonName);
    confirm->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        positiveSelected(sender, type);
    });
    if (!both) return;
    // The negative offset mirrors confirm to the left of the middle.
    engine::ui::Button* cancel = addButton(
        panel, {"button3.png", "button3_dis.png", texts->getString(texts->HUY), 28.0f, kCancelColor},
        engine::Color4B::BLACK, -0.6f);
    cancel->setName(kNegativeButtonName);
    cancel->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        negativeSelected(sender, type);
    });
}

void DialogFactory::show() {
    // Returns before the report, so a dialog that was already removed is not reported as shown.
    if (removed) return;
    platform::reportMessageShown("dialog", contentLabel ? contentLabel->getString() : std::string());
    backdrop->setVisible(true);
    panel->setVisible(true);
    // Sets full size outright, without an animation.
    panel->setScale(1.0f);
}

void DialogFactory::remove() {
    dialog_parts::removeNextFrame(removed, rootLayer, backdrop, panel);
}

engine::Size DialogFactory::getBackgroundContentSize() const {
    return panel->getContentSize();
}

bool DialogFactory::isVisible() const {
    // Reads the backdrop alone, which show turns on together with the panel.
    return backdrop->isVisible();
}

void DialogFactory::positiveSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The flag is handed over so that a touch ending after remove does not run the callback a
    // second time.
    dialog_parts::selectButton(this, removed, sender, type, positiveCallback);
}

void DialogFactory::negativeSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    dialog_parts::selectButton(this, removed, sender, type, negativeCallback);
}
