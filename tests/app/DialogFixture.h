#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UiAppFixture.h"
#include "engine/ui/Button.h"

namespace apptest {

// The UI app fixture with the pictures the dialogs and the banner are made of: "marquee.png" and
// "dialog2.png" as files, the other parts as frames of a sheet loaded into the engine's shared cache, and
// the text table read.
class DialogFixture : public UiAppFixture {
protected:
    void SetUp() override;

    // Every node of type T from the node down, shown or hidden: each node before its children, children
    // in the parent's order.
    template <class T>
    static std::vector<T*> find(engine::Node* node) {
        std::vector<T*> found;
        collect(node, found);
        return found;
    }
    // The node added to the parent last, whatever its z-order (a dialog's root layer).
    static engine::Node* lastChild(engine::Node* parent) {
        engine::Node* last = nullptr;
        for (engine::Node* child : parent->getChildren()) {
            if (!last || child->getOrderOfArrival() > last->getOrderOfArrival()) last = child;
        }
        return last;
    }
    // The label texts below the node, in draw order.
    static std::vector<std::string> texts(engine::Node* node);

private:
    template <class T>
    static void collect(engine::Node* node, std::vector<T*>& found) {
        if (auto* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        for (engine::Node* child : node->getChildren()) collect(child, found);
    }
};

// Tells whether the callbacks' owner is gone: each copy of a callback holds a share of the token.
class LifeToken {
public:
    std::shared_ptr<int> share() const { return token_; }
    // True once every callback that held a share has been destroyed.
    bool released() const { return token_.use_count() == 1; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace apptest
