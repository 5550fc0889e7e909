/*
 * Plays an animation as an interval action whose progress covers all its loops. init turns the
 * frames' delay units into start shares of one loop, and startWithTarget resets the playback
 * position. update then maps progress to a loop and a share within it, and sets the frames that
 * have come due.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    animation_ = animation;
    const float totalUnits = animation->getTotalDelayUnits();
    float units = 0;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Delay units 1, 2, 1 give starts 0, 0.25 and 0.75. With a total of zero every frame
        // starts at 0, which avoids a division by zero.
        splitTimes_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame->getDelayUnits();
    }
    return ActionInterval::initWithDuration(animation->getDuration() *
                                            static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalFrame_ = animation_->getRestoreOriginalFrame() ? target->getDisplayFrame() : nullptr;
    executedLoops_ = 0;
    nextFrame_ = 0;
    currentFrameIndex_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!target_ || frames.empty() || animation_->getLoops() == 0) {
        return;
    }
    // Handled apart because progress 1 would otherwise count as the start of one more loop and
    // show the first frame again.
    if (t >= 1) {
        const int last = static_cast<int>(frames.size()) - 1;
        if (currentFrameIndex_ != last) {
            target_->setDisplayFrame(frames.back()->getSpriteFrame());
            currentFrameIndex_ = last;
        }
        return;
    }
    const float loopProgress = t * static_cast<float>(animation_->getLoops());
    const unsigned int loop = static_cast<unsigned int>(loopProgress);
    // With 2 loops, t = 0.6 gives 1.2, so loop 1 at share 0.2. Frames of the earlier loop that
    // were not reached are skipped.
    if (loop > executedLoops_) {
        nextFrame_ = 0;
        executedLoops_ = loop;
    }
    const float inLoop = std::fmod(loopProgress, 1.0f);
    // After a long step several frames can be due; they are set in order and the last one stays.
    for (std::size_t i = nextFrame_; i < splitTimes_.size() && splitTimes_[i] <= inLoop; ++i) {
        target_->setDisplayFrame(frames.at(i)->getSpriteFrame());
        currentFrameIndex_ = static_cast<int>(i);
        nextFrame_ = i + 1;
    }
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && target_) {
        target_->setDisplayFrame(originalFrame_);
    }
    ActionInterval::stop();
}

}  // namespace engine
