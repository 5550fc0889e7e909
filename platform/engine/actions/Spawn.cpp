/*
 * Runs several actions side by side on one clock. The overall t becomes seconds, and each action
 * gets those seconds as a share of its own length. finished_ marks the actions already stopped;
 * startWithTarget sizes it, so it has to run before update or stop.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return create(actions.asStdVector());
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    keep(actions);
    float longest = 0;
    for (FiniteTimeAction* action : actions_) {
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_.at(i);
        const double length = action->getDuration();
        // With durations 4 and 1, t = 0.25 gives now = 1: the second action ends here and the
        // first gets 1 / 4.
        if (t >= 1 || now + kTimeTolerance >= length) {
            // Marked before the calls, so that a stop() of the whole group reached from update(1)
            // skips this action.
            finished_[i] = true;
            action->update(1);
            action->stop();
        } else {
            action->update(static_cast<float>(std::max(0.0, now / length)));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_.at(i)->stop();
    }
    // Marks the whole group as done, so a repeated stop does not stop the actions again.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

}  // namespace engine
