#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes the target's colour to a value; it is exactly that at the end.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B from_;
    Color3B to_;
};

// Shifts the target's colour by signed amounts per channel (each result kept within 0..255).
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;

protected:
    int16_t deltaRed_ = 0, deltaGreen_ = 0, deltaBlue_ = 0;
};

}  // namespace engine
