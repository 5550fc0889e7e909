#pragma once

#include "engine/actions/RotateActions.h"
#include "engine/math/Vec2.h"

// Orbits of a node about a centre point (in its parent's space), clockwise for positive angles as the
// engine's rotations are. The "Rotate" forms also turn the node with the orbit, the "Move" forms keep its
// rotation. The "By" forms orbit by the angle, the "To" forms the short way from the node's rotation to
// the angle, as a rotate-to does.
class RotateAroundBy : public engine::RotateBy {
public:
    static RotateAroundBy* create(float duration, float angle, const engine::Vec2& centre);
    bool initWithDuration(float duration, float angle, const engine::Vec2& centre);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    bool turnsTarget_ = true;
    engine::Vec2 centre_;
    engine::Vec2 startPosition_;
};

class MoveAroundBy : public RotateAroundBy {
public:
    static MoveAroundBy* create(float duration, float angle, const engine::Vec2& centre);
    MoveAroundBy() { turnsTarget_ = false; }
};

class RotateAroundTo : public engine::RotateTo {
public:
    static RotateAroundTo* create(float duration, float angle, const engine::Vec2& centre);
    bool initWithDuration(float duration, float angle, const engine::Vec2& centre);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    bool turnsTarget_ = true;
    engine::Vec2 centre_;
    engine::Vec2 startPosition_;
};

class MoveAroundTo : public RotateAroundTo {
public:
    static MoveAroundTo* create(float duration, float angle, const engine::Vec2& centre);
    MoveAroundTo() { turnsTarget_ = false; }
};

// Where `start` lies after a clockwise turn of `degrees` about `centre`.
engine::Vec2 orbitPoint(const engine::Vec2& start, const engine::Vec2& centre, float degrees);
