#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; used to space the actions of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
};

}  // namespace engine
