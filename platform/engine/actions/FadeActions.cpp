/*
 * Blends the target's opacity from its value at the start to a fixed end value. FadeIn and FadeOut
 * only choose 255 or 0 as that end, so they too begin at the current opacity.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/Interpolation.h"
#include "engine/node/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWithDuration<FadeTo>(duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    toOpacity_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so changes made in between count.
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(interpolateChannel(fromOpacity_, toOpacity_, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    return createWithDuration<FadeIn>(duration, uint8_t{255});
}

FadeOut* FadeOut::create(float duration) {
    return createWithDuration<FadeOut>(duration, uint8_t{0});
}

}  // namespace engine
