/*
 * Interpolates a node's two scale axes separately from the values found at start. ScaleBy reuses
 * ScaleTo's update and only replaces the end and the deltas once the start scale is known.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/node/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithDuration<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void ScaleTo::update(float t) {
    if (!target_) {
        return;
    }
    // In floating point, start + (end - start) can miss end by a rounding error, so the last step
    // sets the end values directly.
    if (t == 1) {
        target_->setScale(endScaleX_, endScaleY_);
    } else {
        target_->setScale(startScaleX_ + deltaX_ * t, startScaleY_ + deltaY_ * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createWithDuration<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The factors stand in as end scales only until startWithTarget computes the real ones.
    return ScaleTo::initWithDuration(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale. From 2 with factor 1.5 the end is 3
    // and the delta 1; a second run starts at 3 and ends at 4.5, because the factors are kept
    // apart from the end scale.
    endScaleX_ = startScaleX_ * factorX_;
    endScaleY_ = startScaleY_ * factorY_;
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

}  // namespace engine
