#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hides and shows the target `blinks` times over the duration; at the end (or when stopped) the target has
// the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
