/*
 * Restarts an inner action on the same target. Repeat works out from its own progress which run is
 * due and feeds that run its share. RepeatForever leaves its own progress aside and drives the
 * inner action's step, carrying leftover time over.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started, and stop leaves it alone too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    const double progress = static_cast<double>(t) * times_;
    // With 3 times, t = 0.7 gives 2.1: two runs are completed and the third gets 0.1. The
    // tolerance ends a run that rounding leaves just short, and t >= 1 completes all that remain.
    while (completed_ < times_ && (t >= 1 || progress + kTimeTolerance >= completed_ + 1.0)) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) {
        // A run ended early by the tolerance can make the difference slightly negative.
        inner_->update(static_cast<float>(std::max(0.0, progress - completed_)));
    }
}

void Repeat::stop() {
    if (completed_ < times_) {
        inner_->stop();
        // Marks the open run as closed, so a second stop does not stop the inner action again.
        completed_ = times_;
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    while (inner_->isDone()) {
        // Taken before the restart: a 1 second run at 1.25 elapsed passes 0.25 on.
        const float over = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // A run without length takes one frame; otherwise the rest of the frame goes to the next run.
        if (inner_->getDuration() <= 0 || over <= kTimeTolerance) break;
        inner_->step(over);
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
