#include "engine/testing/FrameClock.h"

#include <cmath>

#include "engine/base/Director.h"

namespace engine {
namespace testing {

int advance(float seconds, float dt) {
    if (seconds <= 0 || dt <= 0) {
        return 0;
    }
    // A hair below the exact quotient, so that 1 s of 1/60 s frames is 60 frames and not 61.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / dt - 1e-4));
    stepFrames(frames, dt);
    return frames;
}

void stepFrames(int n, float dt) {
    Director* director = Director::getInstance();
    for (int i = 0; i < n; ++i) {
        director->mainLoop(dt);
    }
}

}  // namespace testing
}  // namespace engine
