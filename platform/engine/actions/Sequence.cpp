/*
 * Plays actions back to back on one time line. The overall t is turned into seconds and current_
 * walks forward over the actions whose end has passed. currentStarted_ tells update and stop
 * whether the action at current_ has been started and so still needs its stop.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return create(actions.asStdVector());
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    keep(actions);
    double total = 0;
    // Walks actions_ rather than the argument, which may hold nulls, so that startTimes_ has the
    // same indices as actions_.
    for (FiniteTimeAction* action : actions_) {
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    // With durations 1 and 2, t = 0.5 gives now = 1.5: the first action ends and the second gets
    // (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_.at(current_);
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = startTimes_[current_];
        const double end = start + action->getDuration();
        // The test on t ends whatever is left, even if rounding the total to float puts now short
        // of the last end.
        if (t >= 1 || now + kTimeTolerance >= end) {
            action->update(1);
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The tolerance can end an action slightly early, while now is still below the next one's
        // start; the clamp keeps that progress from going negative.
        action->update(static_cast<float>(std::max(0.0, (now - start) / action->getDuration())));
        break;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_.at(current_)->stop();
        currentStarted_ = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
