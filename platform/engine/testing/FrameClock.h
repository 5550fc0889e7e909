#pragma once

namespace engine {
namespace testing {

// Virtual clock for tests: each frame is one Director::mainLoop(dt) call, nothing sleeps.

// Runs as many frames of dt as it takes to cover `seconds` (at least one when seconds > 0); returns the
// number of frames run.
int advance(float seconds, float dt = 1.0f / 60);
// Runs n frames of dt.
void stepFrames(int n, float dt = 1.0f / 60);

}  // namespace testing
}  // namespace engine
