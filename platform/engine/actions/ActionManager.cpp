/*
 * Keeps one element per node that has actions and steps the actions of unpaused elements once per
 * update. The vector owns the elements and sets the stepping order; the map finds a live element
 * by its node. Outside a pass, a removal erases and releases at once. During a pass it leaves a
 * null slot or a flagged element in place, so that the indices held by the loop stay valid, and
 * queues the reference for finishPass to drop.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace engine {

// Allocated separately, so a pointer to an element stays valid when elements_ grows because a step
// adds an action to another node.
struct ActionManager::Element {
    Node* target = nullptr;
    // Retained; a slot becomes null when its action is removed during a pass.
    std::vector<Action*> actions;
    bool paused = false;
    // Set when the node leaves the map. An action added to the same node later in the pass gets a
    // new element with its own reference to the node.
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::elementFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: action %p on target %p ignored", static_cast<void*>(action),
            static_cast<void*>(target));
        return;
    }
    Element* element = elementFor(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        // One reference per element, however many actions it holds; it is given back when the
        // element is removed.
        target->retain();
        element = created.get();
        byTarget_[target] = element;
        elements_.push_back(std::move(created));
    }
    // A newly created element has no actions, so this early return cannot leave an empty one
    // behind. An action removed earlier in the pass left a null slot, so it can be added again.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        log("ActionManager: action %p already runs on this target", static_cast<void*>(action));
        return;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    // The action may be in the middle of its own step here, so its reference must last until the
    // pass is over. The action's stop() is not called on this path; update does that itself for a
    // finished action.
    if (updating_) {
        element.actions[index] = nullptr;
        releaseAfterPass_.push_back(action);
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
    }
}

// Also true of an element without any slots. Outside a pass the element is destroyed here, so
// callers must not use it afterwards.
void ActionManager::removeElementIfEmpty(Element& element) {
    const bool empty = std::all_of(element.actions.begin(), element.actions.end(),
                                   [](const Action* action) { return action == nullptr; });
    // The flag keeps a node from being queued for release twice, as when a step clears its own
    // node and update then checks the same element again.
    if (!empty || element.removed) {
        return;
    }
    element.removed = true;
    byTarget_.erase(element.target);
    if (updating_) {
        targetsToReleaseAfterPass_.push_back(element.target);
        return;
    }
    // Copied because the erase destroys the element. The release comes last, since it may destroy
    // the node and lead back into the manager.
    Node* target = element.target;
    elements_.erase(
        std::find_if(elements_.begin(), elements_.end(),
                     [&element](const std::unique_ptr<Element>& e) { return e.get() == &element; }));
    target->release();
}

void ActionManager::removeAllActions() {
    // Collected first, because each removal can erase from elements_ and would invalidate the
    // iteration.
    std::vector<Node*> targets;
    for (const auto& element : elements_) {
        if (!element->removed) targets.push_back(element->target);
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = elementFor(target);
    if (!element) {
        return;
    }
    // Goes backwards so that an erase does not shift slots still to be visited. Testing before the
    // decrement keeps the unsigned index from wrapping: size 3 visits 2, 1, 0 and size 0 visits
    // nothing.
    for (std::size_t i = element->actions.size(); i-- > 0;) {
        if (element->actions[i]) removeActionAt(*element, i);
    }
    removeElementIfEmpty(*element);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Element* element = elementFor(action->getOriginalTarget());
    if (!element) {
        return;
    }
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) {
        removeActionAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
        removeElementIfEmpty(*element);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = elementFor(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeActionAt(*element, i);
            break;
        }
    }
    removeElementIfEmpty(*element);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = elementFor(target);
    if (!element) {
        return;
    }
    for (std::size_t i = element->actions.size(); i-- > 0;) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeActionAt(*element, i);
    }
    removeElementIfEmpty(*element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = elementFor(target);
    if (!element) {
        return nullptr;
    }
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = elementFor(target);
    if (!element) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Action* a) { return a; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    // Elements flagged as removed have already left the map, so they are not counted while they
    // wait for finishPass.
    for (const auto& entry : byTarget_) {
        count += getNumberOfRunningActionsInTarget(entry.first);
    }
    return count;
}

// The flag lives in the element, so pausing a node without actions has no effect. During a pass,
// update reads the flag once per element, before its first action.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = elementFor(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = elementFor(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = elementFor(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements and actions added during the pass lie beyond these counts and wait for the next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* element = elements_[i].get();
        if (element->removed || element->paused) {
            continue;
        }
        const std::size_t actionCount = element->actions.size();
        // The flag is tested each time because a step can remove all the actions of its own node.
        for (std::size_t j = 0; j < actionCount && !element->removed; ++j) {
            Action* action = element->actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // If the step removed the action, its slot is null by now, and removing it again would
            // queue a second release.
            if (element->actions[j] == action && action->isDone()) {
                action->stop();
                removeActionAt(*element, j);
            }
        }
        removeElementIfEmpty(*element);
    }
    // Cleared before finishPass, so that removals set off by its releases take the direct path
    // instead of filling the queues again.
    updating_ = false;
    finishPass();
}

void ActionManager::finishPass() {
    // Slots A, null, B become A, B, which keeps the stepping order.
    for (auto& element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->removed; }),
                    elements_.end());
    // Releasing can destroy nodes, whose clean-up comes back here; the containers are consistent by now.
    std::vector<Action*> actions;
    // Swapped into locals so that calls coming back into the manager cannot change the lists being
    // walked.
    actions.swap(releaseAfterPass_);
    std::vector<Node*> targets;
    targets.swap(targetsToReleaseAfterPass_);
    for (Action* action : actions) {
        action->release();
    }
    for (Node* target : targets) {
        target->release();
    }
}

}  // namespace engine
