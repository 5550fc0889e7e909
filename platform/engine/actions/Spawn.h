#pragma once

#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs actions together; its duration is the longest of theirs. Each action ends exactly when its own
// duration is reached. Null actions are left out.
class Spawn : public ActionGroup {
public:
    template <class... Actions, IfActions<Actions...> = 0>
    static Spawn* create(Actions... actions) {
        return create(listOf(actions...));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<bool> finished_;
};

}  // namespace engine
