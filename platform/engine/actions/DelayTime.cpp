/*
 * Overrides update with an empty body, so only the duration matters.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createWithDuration<DelayTime>(duration);
}

void DelayTime::update(float) {}

}  // namespace engine
