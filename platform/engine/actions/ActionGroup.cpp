/*
 * Replaces the group's list in the given order; nulls are passed to pushBack untested.
 */
#include "engine/actions/ActionGroup.h"

namespace engine {

void ActionGroup::keep(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    for (FiniteTimeAction* action : actions) {
        actions_.pushBack(action);
    }
}

}  // namespace engine
