/*
 * Draws a flat sprite as if it turned in depth, by moving the four corners of its quad while the
 * node's own rotation stays as it is. Starting the action fixes the angle range and half the
 * sprite's size across the axis; update then turns progress into one angle and passes it to the
 * virtual bend, which places the corners. The horizontal-axis form reuses that path and replaces
 * only the measured side and the corner formula.
 */
#include "3_table/actions/FakeRotate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/draw/Sprite.h"

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

template <class Turn>
Turn* createTurn(float duration, float fromAngle, float toAngle, float divisor) {
    return engine::createInitialized<Turn>(
        [&](Turn& turn) { return turn.initWithDuration(duration, fromAngle, toAngle, divisor); });
}

}  // namespace

FakeRotateY* FakeRotateY::create(float duration, float fromAngle, float toAngle, float divisor) {
    return createTurn<FakeRotateY>(duration, fromAngle, toAngle, divisor);
}

bool FakeRotateY::initWithDuration(float duration, float fromAngle, float toAngle, float divisor) {
    // bend divides by this value, so zero must not get through.
    if (divisor == 0) {
        engine::log("FakeRotate: a divisor of 0 has no depth; 1 is used");
        divisor = 1;
    }
    fromAngle_ = fromAngle;
    divisor_ = divisor;
    return RotateTo::initWithDuration(duration, toAngle);
}

void FakeRotateY::startWithTarget(engine::Node* target) {
    // The target's own rotation is not the start: the turn is drawn, the node is not rotated.
    ActionInterval::startWithTarget(target);
    // The start angle comes from the caller, so it is set here, after the base start that skips
    // RotateTo's own.
    RotateTo::shortestTurn(fromAngle_, destinationAngle_, startAngle_, diffAngle_);
    sprite_ = dynamic_cast<engine::Sprite*>(target);
    if (!sprite_) {
        engine::log("FakeRotate: the target is not a sprite; nothing is turned");
        return;
    }
    halfSize_ = sprite_->getContentSize().width / 2;
}

void FakeRotateY::update(float t) {
    if (!sprite_) return;
    bend(*sprite_, (startAngle_ + diffAngle_ * t) * kRadiansPerDegree);
}

// With half width 50 and divisor 5, k is 10. At -90 degrees both sides meet at x = 50, the left
// one 10 longer at each end and the right one 10 shorter. At -180 the left corners reach x = 100
// and the right ones x = 0.
void FakeRotateY::bend(engine::Sprite& sprite, float theta) const {
    const float w = halfSize_;
    const float k = w / divisor_;
    const float height = sprite.getContentSize().height;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // Works on a copy of the quad, so only the corner positions change.
    engine::Quad quad = sprite.getQuad();
    quad.topLeft.position = engine::Vec2(w - w * c, height - k * s);
    quad.bottomLeft.position = engine::Vec2(w - w * c, k * s);
    quad.topRight.position = engine::Vec2(w + w * c, height + k * s);
    quad.bottomRight.position = engine::Vec2(w + w * c, -k * s);
    sprite.setQuad(quad);
}

FakeRotateX* FakeRotateX::create(float duration, float fromAngle, float toAngle, float divisor) {
    return createTurn<FakeRotateX>(duration, fromAngle, toAngle, divisor);
}

void FakeRotateX::startWithTarget(engine::Node* target) {
    FakeRotateY::startWithTarget(target);
    // Must follow the base start, which finds the sprite and stores half the width; this bend
    // needs half the height.
    if (sprite_) halfSize_ = sprite_->getContentSize().height / 2;
}

void FakeRotateX::bend(engine::Sprite& sprite, float theta) const {
    const float h = halfSize_;
    const float k = h / divisor_;
    const float width = sprite.getContentSize().width;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    engine::Quad quad = sprite.getQuad();
    quad.topLeft.position = engine::Vec2(-k * s, h + h * c);
    quad.bottomLeft.position = engine::Vec2(k * s, h - h * c);
    quad.topRight.position = engine::Vec2(width + k * s, h + h * c);
    quad.bottomRight.position = engine::Vec2(width - k * s, h - h * c);
    sprite.setQuad(quad);
}
