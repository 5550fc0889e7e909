#pragma once

#include "engine/actions/RotateActions.h"

namespace engine {
class Sprite;
}

// A turn of a flat sprite about its vertical (FakeRotateY) or horizontal (FakeRotateX) axis, drawn by
// bending the corners of the sprite's quad: at 0 degrees the sprite is unchanged, at -90 it is seen edge
// on, at -180 it is mirrored. The near edge is drawn longer by content size / 2 / divisor, which gives
// the turn its depth. Angles go the short way from `fromAngle` to `toAngle`, as a rotate-to does. The
// target must be a sprite; on any other node the action does nothing.
class FakeRotateY : public engine::RotateTo {
public:
    static FakeRotateY* create(float duration, float fromAngle, float toAngle, float divisor);
    bool initWithDuration(float duration, float fromAngle, float toAngle, float divisor);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    // The corners for the turn angle (radians): what each axis does differently.
    virtual void bend(engine::Sprite& sprite, float theta) const;

    float fromAngle_ = 0;
    float halfSize_ = 0;
    float divisor_ = 1;
    engine::Sprite* sprite_ = nullptr;
};

class FakeRotateX : public FakeRotateY {
public:
    static FakeRotateX* create(float duration, float fromAngle, float toAngle, float divisor);

    void startWithTarget(engine::Node* target) override;

protected:
    void bend(engine::Sprite& sprite, float theta) const override;
};
