#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node. The director steps it once per frame after the scheduler. While a node
// has actions the manager holds a reference to the node and to each action; a finished action is stopped,
// removed and released. Removing actions from inside a step is safe: a removed action is not stepped again.
// An action added during a frame first steps in the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. A target that had no actions yet starts paused when `paused`.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action by dt.
    void update(float dt);

private:
    struct Element;

    Element* elementFor(const Node* target) const;
    void removeActionAt(Element& element, std::size_t index);
    void removeElementIfEmpty(Element& element);
    void finishPass();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    std::vector<Action*> releaseAfterPass_;
    std::vector<Node*> targetsToReleaseAfterPass_;
};

}  // namespace engine
