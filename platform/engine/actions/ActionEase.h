/*
 * Declares the easing wrappers, which share one mechanism and differ only in their curve. The base
 * class handles the inner action's start, stop and updates, and each concrete class supplies ease.
 * Two middle classes store the rate or period that their curves read, so it has to be set by their
 * own initWithAction before the action runs. The create functions do this in one call. Easing
 * changes how progress is spread over the duration, not the duration itself.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action along an easing curve: the inner action gets curve(t) in place of t. Every curve
// starts exactly at 0 and ends exactly at 1; between them back and elastic curves leave 0..1.
class ActionEase : public ActionInterval {
public:
    // Fails on a null action, leaving the wrapper without one; starting, stopping and updating all
    // need the inner action.
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Called by update only for t strictly between 0 and 1, so a curve need not be exact at its
    // ends.
    virtual float ease(float t) const = 0;

    template <class Ease, class... Args>
    static Ease* createEase(ActionInterval* action, Args... args);

private:
    // Counted reference that keeps the inner action alive as long as its wrapper.
    RefPtr<ActionInterval> inner_;
};

// A curve with a rate: t to the power rate for EaseIn.
class EaseRateAction : public ActionEase {
public:
    // Not virtual: it hides the one-argument version, which would leave the rate at its default.
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    // Used as an exponent, so 1 gives a straight line and larger values a stronger curve; it
    // should be above 0, since EaseOut uses its reciprocal.
    float rate_ = 2;
};

// An elastic curve with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period_; }

protected:
    // Length of one swing as a share of the whole duration: 0.3 fits a little over three swings.
    float period_ = 0.3f;
};

// Slow start, fast end: with rate 2, half the time gives a quarter of the progress.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

// Fast start, slow end; it is the inverse function of EaseIn at the same rate, not its mirror
// image.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

// Slow at both ends for rates above 1, passing 0.5 at half time.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;
};

// Gentle start along a quarter of a cosine wave: t = 0.5 gives about 0.29.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Gentle end along a quarter of a sine wave: t = 0.5 gives about 0.71.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Backs off a little before going (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Dips below 0 in the first half and rises above 1 in the second.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Swings around 0 with growing size before reaching the end.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);

protected:
    float ease(float t) const override;
};

// Shoots past 1 early, then swings around it with shrinking size.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

protected:
    float ease(float t) const override;
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Falls to the end and rebounds three times, each time lower, without passing 1.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Same curve as EaseIn with rate 3, without a stored rate.
class EaseCubicActionIn : public ActionEase {
public:
    static EaseCubicActionIn* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Mirror image of EaseCubicActionIn, so unlike EaseOut with rate 3: t = 0.5 gives 0.875, not about
// 0.79.
class EaseCubicActionOut : public ActionEase {
public:
    static EaseCubicActionOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

class EaseCubicActionInOut : public ActionEase {
public:
    static EaseCubicActionInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

}  // namespace engine
