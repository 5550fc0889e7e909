#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given scale; it is exactly that at the end.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startScaleX_ = 1, startScaleY_ = 1;
    float endScaleX_ = 1, endScaleY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the target's scale by the factor over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

protected:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
