#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an animation on its target through Node::setDisplayFrame: each frame shows from its share of the
// loop on, for every loop; the last frame stands at the end, or the target's earlier frame comes back when
// the animation asks for it.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, or -1.
    int getCurrentFrameIndex() const { return currentFrameIndex_; }

private:
    RefPtr<Animation> animation_;
    // Where each frame starts, as a share of one loop.
    std::vector<float> splitTimes_;
    SpriteFrame* originalFrame_ = nullptr;
    unsigned int executedLoops_ = 0;
    std::size_t nextFrame_ = 0;
    int currentFrameIndex_ = -1;
};

}  // namespace engine
