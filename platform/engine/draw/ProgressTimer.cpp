/*
 * Turns a percentage into geometry for showing part of a retained sprite: a rectangle for bars, a
 * signed angle for radial sweeps. The setters clamp their input, so the calculations can rely on a
 * percentage within 0 to 100 and on midpoints and rates within 0 to 1.
 */
#include "engine/draw/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clampUnit(float v) {
    // NaN and infinities become 0, since min and max alone would not filter out NaN reliably.
    return std::isfinite(v) ? std::min(1.0f, std::max(0.0f, v)) : 0.0f;
}

// One axis of the bar: the shown interval of [0, 1], `extent` long, centred on the midpoint and pushed
// back inside when it would stick out.
void barInterval(float midpoint, float extent, float& low, float& high) {
    low = midpoint - extent / 2;
    high = midpoint + extent / 2;
    // The interval is shifted, not cut, so it keeps its length: midpoint 0 and extent 0.4 give
    // -0.2 to 0.2, then 0 to 0.4.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    low = std::max(0.0f, low);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retained before the old sprite is released, in case that one holds the last reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isfinite(percentage) ? std::min(100.0f, std::max(0.0f, percentage)) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(clampUnit(midpoint.x), clampUnit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(clampUnit(rate.x), clampUnit(rate.y));
}

Rect ProgressTimer::getFilledRect() const {
    const Size& size = getContentSize();
    if (type_ == Type::RADIAL) return Rect(Vec2::ZERO, size);
    const float alpha = percentage_ / 100.0f;
    const Vec2 from = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
    float x0, x1, y0, y1;
    // A rate of 0 keeps an axis fully shown, and a rate of 1 lets it follow the percentage. At 25
    // percent, midpoint (0, 0.5) and rate (1, 0) on a 200 by 20 sprite show 50 by 20 from the
    // left.
    barInterval(from.x, (1 - barChangeRate_.x) + alpha * barChangeRate_.x, x0, x1);
    barInterval(from.y, (1 - barChangeRate_.y) + alpha * barChangeRate_.y, y0, y1);
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

float ProgressTimer::getSweepDegrees() const {
    if (type_ != Type::RADIAL) return 0;
    const float degrees = 360.0f * percentage_ / 100.0f;
    return reverse_ ? -degrees : degrees;
}

}  // namespace engine
