#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs. Each action is started when its turn
// comes and ends exactly (update(1), then stop) before the next one starts, so a long frame that spans
// several of them still leaves each one's end state. Null actions are left out.
class Sequence : public ActionGroup {
public:
    // Sequence::create(a, b, c) or, as is customary, with a trailing nullptr.
    template <class... Actions, IfActions<Actions...> = 0>
    static Sequence* create(Actions... actions) {
        return create(listOf(actions...));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<double> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
