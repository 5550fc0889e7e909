/*
 * Turns a node by setting its rotation to start plus a share t of a fixed turn. The start angle is
 * read in startWithTarget, not at creation, so a second run begins from wherever the node is then.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/node/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return createWithDuration<RotateTo>(duration, angle);
}

bool RotateTo::initWithDuration(float duration, float angle) {
    destinationAngle_ = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::shortestTurn(float from, float to, float& reducedStart, float& turn) {
    // fmod leaves both values strictly between -360 and 360, so one correction by 360 is enough.
    // From 350 to 10 the turn is -340, then 20, and the rotation ends at 370. A turn of exactly
    // 180 or -180 keeps its sign.
    reducedStart = std::fmod(from, 360.0f);
    // Whatever the destination, the turn ends within half a turn.
    turn = std::fmod(to - reducedStart, 360.0f);
    if (turn > 180) {
        turn -= 360;
    }
    if (turn < -180) {
        turn += 360;
    }
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shortestTurn(target->getRotation(), destinationAngle_, startAngle_, diffAngle_);
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(startAngle_ + diffAngle_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createWithDuration<RotateBy>(duration, angle);
}

bool RotateBy::initWithDuration(float duration, float angle) {
    angle_ = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        // angle_ is not reduced, so 720 makes two full turns.
        target_->setRotation(startAngle_ + angle_ * t);
    }
}

}  // namespace engine
