#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target, steps it once per
// frame with the frame's time and removes it when it is done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Remembers the target and takes the start state from it; called once before the first step.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes; the target is forgotten.
    virtual void stop();
    // Advances the action by dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 at the start, 1 at the end; eased progress may leave that range).
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was run on, kept after stop.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

}  // namespace engine
