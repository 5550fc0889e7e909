/*
 * Moves a node along a circle by recording its position at the start and, on each update, turning
 * that recorded point about the centre by the angle covered so far. The By and To forms differ in
 * where that angle comes from, and a flag set in the constructors of the Move forms leaves the
 * node's rotation alone.
 */
#include "3_table/actions/OrbitActions.h"

#include <cmath>

#include "engine/node/Node.h"

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

template <class Orbit>
Orbit* createOrbit(float duration, float angle, const engine::Vec2& centre) {
    return engine::createInitialized<Orbit>(
        [&](Orbit& action) { return action.initWithDuration(duration, angle, centre); });
}

}  // namespace

// The signs make positive angles clockwise with y pointing up: (10, 0) turned 90 degrees about (0,
// 0) lands on (0, -10).
engine::Vec2 orbitPoint(const engine::Vec2& start, const engine::Vec2& centre, float degrees) {
    const float theta = degrees * kRadiansPerDegree;
    const float dx = start.x - centre.x;
    const float dy = start.y - centre.y;
    return engine::Vec2(std::cos(theta) * dx + std::sin(theta) * dy + centre.x,
                        -std::sin(theta) * dx + std::cos(theta) * dy + centre.y);
}

RotateAroundBy* RotateAroundBy::create(float duration, float angle, const engine::Vec2& centre) {
    return createOrbit<RotateAroundBy>(duration, angle, centre);
}

bool RotateAroundBy::initWithDuration(float duration, float angle, const engine::Vec2& centre) {
    centre_ = centre;
    return RotateBy::initWithDuration(duration, angle);
}

void RotateAroundBy::startWithTarget(engine::Node* target) {
    RotateBy::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void RotateAroundBy::update(float t) {
    if (!target_) return;
    // Computed from the start position and not the current one, so rounding does not build up over
    // the frames; a position set elsewhere during the orbit is overwritten.
    target_->setPosition(orbitPoint(startPosition_, centre_, angle_ * t));
    if (turnsTarget_) target_->setRotation(startAngle_ + angle_ * t);
}

MoveAroundBy* MoveAroundBy::create(float duration, float angle, const engine::Vec2& centre) {
    return createOrbit<MoveAroundBy>(duration, angle, centre);
}

RotateAroundTo* RotateAroundTo::create(float duration, float angle, const engine::Vec2& centre) {
    return createOrbit<RotateAroundTo>(duration, angle, centre);
}

bool RotateAroundTo::initWithDuration(float duration, float angle, const engine::Vec2& centre) {
    centre_ = centre;
    return RotateTo::initWithDuration(duration, angle);
}

void RotateAroundTo::startWithTarget(engine::Node* target) {
    // The base start works out diffAngle_ from the node's present rotation, and that difference is
    // also the length of the orbit: a node at 30 sent to 90 travels 60 degrees. This holds for the
    // Move form too, although its rotation never changes.
    RotateTo::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void RotateAroundTo::update(float t) {
    if (!target_) return;
    target_->setPosition(orbitPoint(startPosition_, centre_, diffAngle_ * t));
    if (turnsTarget_) target_->setRotation(startAngle_ + diffAngle_ * t);
}

MoveAroundTo* MoveAroundTo::create(float duration, float angle, const engine::Vec2& centre) {
    return createOrbit<MoveAroundTo>(duration, angle, centre);
}
