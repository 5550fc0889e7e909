/*
 * Shows a short message in a box that fades in, holds and fades out. attach() builds one layer
 * with a hidden backdrop, box and label, and publishes them in static pointers that the rest of
 * the code works on. Each toast() checks canShow(), sets the text, fits the box to it and lets
 * run() play the timeline on the box. The pointers do not own the nodes: the parent does, through
 * the layer, whose destructor clears them. initToast() must therefore have run on a screen that
 * still exists before a message can appear.
 */
#include "5_services/dialogs/Toast.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "desktop/SessionHooks.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

Toast* Toast::instance = nullptr;
engine::Layer* Toast::layerToast = nullptr;
engine::ui::ImageView* Toast::_marquee = nullptr;
engine::ui::Button* Toast::buttonToast = nullptr;
engine::Label* Toast::labelToast = nullptr;

namespace {

// Marks the banner's timeline on the box, so that run() can find and stop the previous one.
constexpr int kSequenceTag = 0x7057;
constexpr float kFadeSeconds = 0.3f;
const engine::Color4B kOutline(77, 117, 116, 255);

// The banner's layer: when the screen that holds it goes, the banner's nodes are forgotten with it.
class ToastLayer : public engine::Layer {
public:
    ~ToastLayer() override {
        // An older layer may be destroyed after a newer one was attached; the pointers then belong
        // to the newer set and must stay.
        if (Toast::layerToast != this) return;
        Toast::layerToast = nullptr;
        Toast::_marquee = nullptr;
        Toast::buttonToast = nullptr;
        Toast::labelToast = nullptr;
    }
};

// A time as the actions take it: never negative, never undefined.
float duration(float seconds) {
    // 1.5 stays 1.5, while -2, NaN and infinity become 0; an infinite hold therefore does not keep
    // the banner up.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

// Shows or hides the box and its label; the backdrop too when asked (a value), else it is left alone.
void setBannerVisible(bool visible, std::optional<bool> backdrop) {
    // The box stands for the whole set: the pointers are set together and cleared together, so the
    // label needs no test of its own.
    if (!Toast::buttonToast) return;
    if (backdrop && Toast::_marquee) Toast::_marquee->setVisible(*backdrop);
    // A hidden box starts transparent, so it does not flash at an old opacity before the fade-in.
    // One already showing is not reset here.
    if (visible && !Toast::buttonToast->isVisible()) Toast::buttonToast->setOpacity(0);
    Toast::labelToast->setVisible(visible);
    Toast::buttonToast->setVisible(visible);
}

// Sizes the box to the text with the padding and centres the text in it.
void fitBoxToText(float padWidth, float padHeight) {
    // The text and its wrap width must be set before this measures them. A text of 200 by 30 with
    // the padding 30 and 40 asks for a box of 230 by 70, which puts the label at (115, 35).
    const engine::Size text = Toast::labelToast->getContentSize();
    Toast::buttonToast->setContentSize(engine::Size(text.width + padWidth, text.height + padHeight));
    const engine::Size box = Toast::buttonToast->getContentSize();
    Toast::labelToast->setPosition(engine::Vec2(box.width / 2, box.height / 2));
}

// Where the box and the text wrap go: the window's size.
engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

}  // namespace

Toast* Toast::getInstance() {
    // A failed allocation gives null here and is tried again at the next call.
    if (!instance) instance = new (std::nothrow) Toast();
    return instance;
}

void Toast::initToast(engine::Layer* layer, int zOrder) {
    attach(layer, zOrder);
}

void Toast::initToast(engine::Scene* scene, int zOrder) {
    attach(scene, zOrder);
}

void Toast::attach(engine::Node* parent, int zOrder) {
    // Leaves before the pointers change, so a set already in use stays in use.
    if (!parent) {
        engine::log("Toast: no screen to attach the banner to");
        return;
    }
    const engine::Size window = windowSize();
    auto* layer = engine::createAutoreleased<ToastLayer>();
    layer->setCascadeOpacityEnabled(true);

    auto* backdrop = engine::ui::ImageView::create("marquee.png");
    backdrop->setScale9Enabled(true);
    backdrop->setTouchEnabled(true);
    backdrop->setSwallowTouches(true);
    // Twice the window's size around its centre reaches half a window beyond each edge.
    backdrop->setContentSize(engine::Size(2 * window.width, 2 * window.height));
    backdrop->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    backdrop->setVisible(false);
    layer->addChild(backdrop);

    auto* box = engine::ui::Button::create("bg_masage.png", "bg_masage.png", "bg_masage.png",
                                           engine::ui::Widget::TextureResType::PLIST);
    box->setScale9Enabled(true);
    box->setTouchEnabled(false);
    // The fades run on the box alone; the label follows them only through this cascade.
    box->setCascadeOpacityEnabled(true);
    box->setVisible(false);
    layer->addChild(box);

    engine::Label* label = engine::Label::createWithTTF("", "fonts/helveticaneue.ttf", 30);
    label->enableOutline(kOutline, 1);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setPosition(engine::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
    box->addChild(label);

    // The set in use changes before the old layer can go, so the old one's end forgets nothing new.
    layerToast = layer;
    _marquee = backdrop;
    buttonToast = box;
    labelToast = label;
    parent->addChild(layer, zOrder);
    const engine::Size& parentSize = parent->getContentSize();
    // The toast() with its own fade times never moves the box, so it appears here until the other
    // overload has placed it by the window.
    box->setPosition(engine::Vec2(parentSize.width / 2, parentSize.height / 3));
}

bool Toast::canShow(const char* text) const {
    // The second test covers a layer that is still alive but already detached from its screen.
    if (!layerToast || !layerToast->getParent()) {
        engine::log("Toast: no screen has the banner attached; \"%s\" is not shown", text ? text : "");
        return false;
    }
    // A null text is refused without a log line; an empty one passes.
    return text != nullptr;
}

void Toast::toast(const char* text, float seconds, bool backdrop) {
    if (!canShow(text)) return;
    const engine::Size window = windowSize();
    buttonToast->setPosition(engine::Vec2(window.width / 2, window.height / 3));
    labelToast->setString(text);
    labelToast->setAlignment(engine::TextHAlignment::CENTER);
    // A window 1000 wide wraps at 800. The limit stays on the label, so a later message through
    // the other overload is wrapped by it too.
    labelToast->setMaxLineWidth(0.8f * window.width);
    fitBoxToText(30, 40);
    // The bool becomes an optional that has a value: false hides the backdrop explicitly, whereas
    // the other overload passes no value and leaves it alone.
    run(backdrop, kFadeSeconds, seconds, kFadeSeconds);
}

void Toast::toast(const char* text, float fadeIn, float hold, float fadeOut) {
    if (!canShow(text)) return;
    labelToast->setString(text);
    fitBoxToText(20, 10);
    run(std::nullopt, fadeIn, hold, fadeOut);
}

void Toast::run(std::optional<bool> backdrop, float fadeIn, float hold, float fadeOut) {
    platform::reportMessageShown("toast", labelToast->getString());
    // The banner shown before this one must not hide this one when its own time is up.
    buttonToast->stopActionByTag(kSequenceTag);
    const std::optional<bool> backdropAtEnd = backdrop ? std::optional<bool>(false) : std::nullopt;
    // The steps run one after another: a hold of 2 s between two fades of 0.3 s takes 2.6 s. The
    // callbacks capture values only and look the nodes up when they run.
    engine::Sequence* sequence = engine::Sequence::create(
        engine::CallFunc::create([backdrop] { setBannerVisible(true, backdrop); }),
        engine::FadeIn::create(duration(fadeIn)), engine::DelayTime::create(duration(hold)),
        engine::FadeOut::create(duration(fadeOut)),
        engine::CallFunc::create([backdropAtEnd] { setBannerVisible(false, backdropAtEnd); }));
    sequence->setTag(kSequenceTag);
    buttonToast->runAction(sequence);
}
