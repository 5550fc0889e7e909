/*
 * Builds animations from reference-counted frames. Each frame pairs a plain sprite frame pointer
 * with a counted owner, and the animation keeps a running total of delay units, so its duration
 * needs no walk over the list.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"

namespace engine {

AnimationFrame* AnimationFrame::createHeldBy(SpriteFrame* frame, Ref* owner, float delayUnits) {
    return createAutoreleased<AnimationFrame>(frame, owner, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, Ref* owner, float delayUnits) {
    if (!frame) {
        log("AnimationFrame: no sprite frame");
        return false;
    }
    frame_ = frame;
    owner_ = owner;
    // Negative delays become 0, so the total never shrinks and the start shares that Animate
    // derives stay in ascending order.
    delayUnits_ = delayUnits > 0 ? delayUnits : 0;
    return true;
}

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    for (AnimationFrame* frame : frames) animation->addFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    frames_.pushBack(frame);
    totalDelayUnits_ += frame->getDelayUnits();
}

}  // namespace engine
