/*
 * Lays out a bar, a progress picture and a ball from one integer percent, and turns touches into
 * that percent. Changes to the percent, the maximum, the size or the bar, progress and normal ball
 * pictures end in `onSizeChanged`, which places the parts again. A touch passes through the base
 * widget first, then `percentAt` and `setPercent`, and `report` tells the listener last. Which
 * ball picture shows follows the base widget's state hooks through `showBall`.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

Slider* Slider::create() {
    return createAutoreleased<Slider>();
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture,
                       TextureResType type) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(barTexture, type);
    slider->loadSlidBallTextureNormal(normalBallTexture, type);
    return slider;
}

Slider::~Slider() {
    for (Node* node : {static_cast<Node*>(bar_), static_cast<Node*>(progress_), ball_}) {
        if (node) node->release();
    }
}

bool Slider::init() {
    // The pictures must exist before `Widget::init`, which sets the bright state and so calls the
    // hook that shows the normal ball and hides the other two.
    bar_ = Scale9Sprite::create();
    progress_ = Scale9Sprite::create();
    ball_ = Node::create();
    ballNormal_ = Scale9Sprite::create();
    ballPressed_ = Scale9Sprite::create();
    ballDisabled_ = Scale9Sprite::create();
    if (!bar_ || !progress_ || !ball_ || !ballNormal_ || !ballPressed_ || !ballDisabled_) return false;
    for (Node* node : {static_cast<Node*>(bar_), static_cast<Node*>(progress_), ball_}) node->retain();
    bar_->setScale9Enabled(false);
    progress_->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    ball_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    for (Scale9Sprite* picture : {ballNormal_, ballPressed_, ballDisabled_}) {
        picture->setScale9Enabled(false);
        ball_->addChild(picture);
    }
    addChild(bar_, -2);
    addChild(progress_, -1);
    addChild(ball_, 1);
    if (!Widget::init()) return false;
    ignoreSize_ = true;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    bar_->load(file, type == TextureResType::PLIST);
    // The bar is the virtual renderer, so while sizes are ignored its picture sets the slider's
    // size.
    updateContentSizeFromRenderer();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    progress_->load(file, type == TextureResType::PLIST);
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    ballNormal_->load(file, type == TextureResType::PLIST);
    // The normal picture alone sizes the ball, and with it the ball's touch area; the other two
    // are centred in that box.
    ball_->setContentSize(ballNormal_->getOriginalSize());
    onSizeChanged();
}

void Slider::loadSlidBallTexturePressed(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    ballPressed_->load(file, type == TextureResType::PLIST);
    ballPressedLoaded_ = !ballPressed_->getSprite()->isEmpty();
    // `setBright` re-applies the state even when it is unchanged, so a picture loaded during a
    // press shows at once.
    setBright(isBright());
}

void Slider::loadSlidBallTextureDisabled(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    ballDisabled_->load(file, type == TextureResType::PLIST);
    ballDisabledLoaded_ = !ballDisabled_->getSprite()->isEmpty();
    setBright(isBright());
}

void Slider::setScale9Enabled(bool enabled) {
    // Without this return, a second enable would save the already switched size rule as the one to
    // restore later.
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    bar_->setScale9Enabled(enabled);
    adaptSizeRuleToScale9(enabled);
}

void Slider::setCapInsets(const Rect& insets) {
    bar_->setCapInsets(insets);
    progress_->setCapInsets(insets);
}

void Slider::setPercent(int percent) {
    percent_ = std::min(maxPercent_, std::max(0, percent));
    onSizeChanged();
}

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the division in `onSizeChanged` away from zero. Lowering it
    // from 100 to 50 cuts a percent of 80 to 50; raising it keeps the percent and moves the ball
    // back.
    maxPercent_ = std::max(1, maxPercent);
    setPercent(percent_);
}

void Slider::onSizeChanged() {
    // The size can change before `init` has made the pictures.
    if (!bar_) return;
    const Size& size = getContentSize();
    bar_->setPosition(Vec2(size.width / 2, size.height / 2));
    bar_->stretchTo(size);
    // At 25 of 100 on a slider 200 wide the fraction is 0.25: the progress picture is 50 wide and
    // the ball's centre sits at x = 50.
    const float fraction = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
    progress_->setPosition(Vec2(0, size.height / 2));
    progress_->setScale(1);
    progress_->setContentSize(Size(size.width * fraction, size.height));
    ball_->setPosition(Vec2(size.width * fraction, size.height / 2));
    const Size& ballSize = ball_->getContentSize();
    for (Scale9Sprite* picture : {ballNormal_, ballPressed_, ballDisabled_}) {
        picture->setPosition(Vec2(ballSize.width / 2, ballSize.height / 2));
    }
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // At 0 or the maximum the ball's centre lies on the slider's edge, so half of it sticks out
    // and needs its own test, made in the ball's space.
    return Rect(Vec2::ZERO, ball_->getContentSize()).containsPoint(ball_->convertToNodeSpace(worldPoint));
}

int Slider::percentAt(const Vec2& worldPoint) const {
    const float width = getContentSize().width;
    // With no width there is nothing to measure against, so the percent stays. The negated test
    // also catches NaN.
    if (!(width > 0)) return percent_;
    const float x = convertToNodeSpace(worldPoint).x;
    const float value = x / width * static_cast<float>(maxPercent_);
    if (!std::isfinite(value)) return percent_;
    // Clamped first, then cut to a whole number: x = 51 on a width of 200 with maximum 100 gives
    // 25.5, so 25. A finger beyond either end gives 0 or the maximum.
    return static_cast<int>(std::min(static_cast<float>(maxPercent_), std::max(0.0f, value)));
}

void Slider::report(EventType type) {
    // The copy lets the callback replace the listener while it runs, and the retain keeps the
    // slider alive until it returns.
    EventCallback callback = eventCallback_;
    retain();
    if (callback) callback(this, type);
    release();
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    // Set before both reports, so the listener already reads the new percent on ON_SLIDEBALL_DOWN.
    setPercent(percentAt(touch->getLocation()));
    report(EventType::ON_SLIDEBALL_DOWN);
    report(EventType::ON_PERCENTAGE_CHANGED);
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    setPercent(percentAt(touch->getLocation()));
    report(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    // The percent stays where the last move put it. This is reported even when the finger lifts
    // off the slider, where the base widget reports CANCELED.
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::showBall(Scale9Sprite* shown) {
    for (Scale9Sprite* picture : {ballNormal_, ballPressed_, ballDisabled_})
        picture->setVisible(picture == shown);
}

void Slider::onPressStateChangedToNormal() {
    if (ballNormal_) showBall(ballNormal_);
}

void Slider::onPressStateChangedToPressed() {
    // Without a loaded pressed picture the normal one stays, so the ball doesn't vanish during a
    // press.
    if (ballNormal_) showBall(ballPressedLoaded_ ? ballPressed_ : ballNormal_);
}

void Slider::onPressStateChangedToDisabled() {
    if (ballNormal_) showBall(ballDisabledLoaded_ ? ballDisabled_ : ballNormal_);
}

}  // namespace ui
}  // namespace engine
