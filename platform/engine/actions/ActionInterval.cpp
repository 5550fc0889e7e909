/*
 * Turns frame times into progress: each step adds to a running total and hands the elapsed share
 * to update. Starting again resets the total, so an action can be run anew.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    float t = 1;
    // Checking isDone first also keeps a zero duration out of the division.
    if (!isDone()) {
        t = static_cast<float>(std::min(1.0, std::max(0.0, elapsed_ / duration_)));
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeTolerance >= duration_;
}

void ActionInstant::step(float) {
    update(1);
}

}  // namespace engine
