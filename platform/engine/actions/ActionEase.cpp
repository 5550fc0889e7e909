/*
 * Wraps one interval action and bends its progress. A create call builds the wrapper, which takes
 * over the inner action's duration; after that the wrapper is the one stepped, and its update
 * passes the curve's value to the inner action's update. The inner action is started and stopped
 * with the wrapper, but its own step is not called here. The curves depend only on t and a stored
 * rate or period, so they keep no state between frames.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared, so the first reaches 1 at t =
// 1/2.75. Each later piece is centred on its lowest point and meets its neighbour at 1: at t =
// 2/2.75 the second gives 0.25 + 0.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// The body lives in this source file, so a curve defined in another one cannot instantiate it. The
// extra args must fit the initWithAction that Ease itself exposes.
template <class Ease, class... Args>
Ease* ActionEase::createEase(ActionInterval* action, Args... args) {
    return createInitialized<Ease>([&](Ease& ease) { return ease.initWithAction(action, args...); });
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    inner_ = action;
    // The duration is copied once; changing the inner action's duration later does not alter the
    // wrapper's.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (t <= 0) {
        inner_->update(0);
    } else if (t >= 1) {
        inner_->update(1);
    } else {
        inner_->update(ease(t));
    }
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The elastic curves divide by the period, so zero or a negative value falls back to 0.3.
    period_ = period > 0 ? period : 0.3f;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createEase<EaseIn>(action, rate);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createEase<EaseOut>(action, rate);
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createEase<EaseInOut>(action, rate);
}
// Each half is a power curve at half size: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    return t < 1 ? 0.5f * std::pow(t, rate_) : 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createEase<EaseSineIn>(action);
}
float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createEase<EaseSineOut>(action);
}
float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createEase<EaseSineInOut>(action);
}
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createEase<EaseBackIn>(action);
}
// Below 0 until t is about 0.63; t = 0.5 gives about -0.088.
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createEase<EaseBackOut>(action);
}
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createEase<EaseBackInOut>(action);
}
float EaseBackInOut::ease(float t) const {
    // Halving the curve would halve its dip as well; the larger factor, about 2.595, keeps the dip
    // near 0.1, as in EaseBackIn.
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) {
        return t * t * ((overshoot + 1) * t - overshoot) / 2;
    }
    t -= 2;
    return t * t * ((overshoot + 1) * t + overshoot) / 2 + 1;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createEase<EaseElasticIn>(action, period);
}
float EaseElasticIn::ease(float t) const {
    // The quarter-period shift puts the sine at -1 when t is 1, so the curve lands on 1.
    const float s = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createEase<EaseElasticOut>(action, period);
}
float EaseElasticOut::ease(float t) const {
    // Here the same shift cancels the added 1 at t = 0, so the curve leaves from 0.
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period_) + 1;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createEase<EaseBounceIn>(action);
}
float EaseBounceIn::ease(float t) const {
    return 1 - bounceOut(1 - t);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createEase<EaseBounceOut>(action);
}
float EaseBounceOut::ease(float t) const {
    return bounceOut(t);
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return createEase<EaseBounceInOut>(action);
}
float EaseBounceInOut::ease(float t) const {
    // The first half is the bounce reversed in time and value, the second the plain bounce, each
    // at half height: t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
    return t < 0.5f ? (1 - bounceOut(1 - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

EaseCubicActionIn* EaseCubicActionIn::create(ActionInterval* action) {
    return createEase<EaseCubicActionIn>(action);
}
float EaseCubicActionIn::ease(float t) const {
    return t * t * t;
}

EaseCubicActionOut* EaseCubicActionOut::create(ActionInterval* action) {
    return createEase<EaseCubicActionOut>(action);
}
float EaseCubicActionOut::ease(float t) const {
    t -= 1;
    return t * t * t + 1;
}

EaseCubicActionInOut* EaseCubicActionInOut::create(ActionInterval* action) {
    return createEase<EaseCubicActionInOut>(action);
}
float EaseCubicActionInOut::ease(float t) const {
    t *= 2;
    if (t < 1) {
        return 0.5f * t * t * t;
    }
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

}  // namespace engine
