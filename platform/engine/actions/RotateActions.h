#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way: the start angle is reduced modulo 360
// keeping its sign and the turn brought into -180..180. At the end the rotation is start + turn, which is
// the destination up to whole turns.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    // The short-way rule on its own: the reduced start and the turn from `from` to `to`.
    static void shortestTurn(float from, float to, float& reducedStart, float& turn);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float destinationAngle_ = 0;
    float startAngle_ = 0;
    float diffAngle_ = 0;
};

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float angle_ = 0;
    float startAngle_ = 0;
};

}  // namespace engine
