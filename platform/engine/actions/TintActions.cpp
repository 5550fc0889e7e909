/*
 * Fades a node's colour from the one it has at start to an end colour, each channel on its own.
 * TintBy only works out that end colour from its deltas and leaves the fading to TintTo's update.
 */
#include "engine/actions/TintActions.h"

#include <algorithm>

#include "engine/actions/Interpolation.h"
#include "engine/node/Node.h"

namespace engine {

namespace {

uint8_t shifted(uint8_t value, int16_t delta) {
    // The sum is computed as int, so it cannot wrap before the clamp: 250 + 20 gives 255 and 10 -
    // 30 gives 0.
    return static_cast<uint8_t>(std::min(255, std::max(0, value + delta)));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createWithDuration<TintTo>(duration, color);
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(Color3B(interpolateChannel(from_.r, to_.r, t),
                                  interpolateChannel(from_.g, to_.g, t),
                                  interpolateChannel(from_.b, to_.b, t)));
    }
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createWithDuration<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    deltaRed_ = deltaRed;
    deltaGreen_ = deltaGreen;
    deltaBlue_ = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // Needs from_, which the base call has just read. Because the end is clamped, the opposite
    // tint need not restore the colour: 250 shifted by 20 is 255, and shifted by -20 from there is
    // 235.
    to_ = Color3B(shifted(from_.r, deltaRed_), shifted(from_.g, deltaGreen_), shifted(from_.b, deltaBlue_));
}

}  // namespace engine
