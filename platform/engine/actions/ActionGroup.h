#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Base of the actions made of a list of others (Sequence, Spawn). Null entries of the list are left out, so
// the customary trailing nullptr of `create(a, b, nullptr)` is harmless.
class ActionGroup : public ActionInterval {
public:
    template <class... Actions>
    using IfActions = std::enable_if_t<(std::is_convertible_v<Actions, FiniteTimeAction*> && ...), int>;

    template <class... Actions>
    static std::vector<FiniteTimeAction*> listOf(Actions... actions) {
        return {static_cast<FiniteTimeAction*>(actions)...};
    }

protected:
    // Keeps the non-null actions.
    void keep(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> actions_;
};

}  // namespace engine
