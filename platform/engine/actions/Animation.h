#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {

// Defined with the drawables; here frames are only handed to Node::setDisplayFrame.
class SpriteFrame;

// One frame of an animation: the sprite frame, the object that keeps it alive (the frame itself when it is
// an engine object) and how many delay units it stays on screen.
class AnimationFrame : public Ref {
public:
    // For an engine sprite frame type: the frame keeps itself alive.
    template <class Frame>
    static AnimationFrame* create(Frame* frame, float delayUnits) {
        return createHeldBy(frame, frame, delayUnits);
    }
    static AnimationFrame* createHeldBy(SpriteFrame* frame, Ref* owner, float delayUnits);
    bool init(SpriteFrame* frame, Ref* owner, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }

private:
    SpriteFrame* frame_ = nullptr;
    RefPtr<Ref> owner_;
    float delayUnits_ = 1;
};

// A frame animation: frames with their delay units, the length of one unit, a loop count and whether the
// target gets back the frame it showed before once the animation ends.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);
    // One delay unit per frame; `frames` is any list of sprite frames (engine objects).
    template <class Frames>
    static Animation* createWithSpriteFrames(const Frames& frames, float delay = 0, unsigned int loops = 1) {
        Animation* animation = create();
        animation->setDelayPerUnit(delay);
        animation->setLoops(loops);
        for (auto* frame : frames) animation->addSpriteFrame(frame);
        return animation;
    }
    bool init() { return true; }

    template <class Frame>
    void addSpriteFrame(Frame* frame) {
        addFrame(AnimationFrame::create(frame, 1));
    }
    void addFrame(AnimationFrame* frame);
    const Vector<AnimationFrame*>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop's length in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0;
    float totalDelayUnits_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
