/*
 * Moves a node by adding a share of an offset to a start position that follows outside changes.
 * MoveTo reuses this by working out its offset when it starts.
 */
#include "engine/actions/MoveActions.h"

#include "engine/node/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWithDuration<MoveBy>(duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) {
        return;
    }
    // Keep whatever moved the target since the last update.
    startPosition_ += target_->getPosition() - previousPosition_;
    // With an offset of 10 from 0, t = 0.5 sets 5. If something else then adds 3, the start
    // becomes 3 and t = 1 gives 13.
    const Vec2 position = startPosition_ + delta_ * t;
    target_->setPosition(position);
    previousPosition_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithDuration<MoveTo>(duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    endPosition_ = position;
    // The offset depends on where the target stands, so startWithTarget fills it in.
    return MoveBy::initWithDuration(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

void MoveTo::update(float t) {
    // Sets the end directly, so neither rounding nor outside moves shift the final position.
    if (t == 1 && target_) {
        target_->setPosition(endPosition_);
        previousPosition_ = endPosition_;
        return;
    }
    MoveBy::update(t);
}

}  // namespace engine
