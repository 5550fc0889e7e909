/*
 * Derives the target's visibility from progress alone, so no toggle state is kept between updates.
 * The visibility saved at the start is put back at full progress and on stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return createWithDuration<Blink>(duration, blinks);
}

bool Blink::initWithDuration(float duration, int blinks) {
    if (blinks < 1) {
        log("Blink: %d blinks, none shown", blinks);
        // Zero sends update into its restoring branch, before the division by blinks_.
        blinks = 0;
    }
    blinks_ = blinks;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) {
        return;
    }
    if (t >= 1 || blinks_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one period: hidden in its first half, shown in its second.
    const float period = 1.0f / blinks_;
    // With 2 blinks the period is 0.5: t = 0.2 hides the target, t = 0.3 shows it.
    target_->setVisible(std::fmod(t, period) > period / 2);
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

}  // namespace engine
