#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs for a duration. Each step adds the frame time and calls update(t) with the share of
// the duration elapsed, clamped to 0..1; the step that reaches the end calls update(1) exactly, whatever
// the frame times were, and a zero duration ends in the first step.
//
// Custom actions subclass it: `init...` calls initWithDuration, `startWithTarget` takes the start state
// (calling this class's first) and `update(t)` applies progress t.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the start.
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    // `create` of a timed action: allocates, runs initWithDuration(args...) and autoreleases.
    template <class T, class... Args>
    static T* createWithDuration(Args... args) {
        return createInitialized<T>([&](T& action) { return action.initWithDuration(args...); });
    }

    // Frame times are sums of floats; an end missed by less than this counts as reached.
    static constexpr double kTimeTolerance = 1e-6;

private:
    double elapsed_ = 0;
};

// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
};

}  // namespace engine
