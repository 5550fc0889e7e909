/*
 * Flattens a node tree into a list by recursion; a null root gives an empty list.
 */
#include "engine/input/DrawOrder.h"

#include "engine/node/Node.h"

namespace engine {
namespace {

void collect(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children of negative z-order coming first, since this loop stops at the first
    // other child.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collect(children.at(i), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children.at(i), out);
}

}  // namespace

std::vector<Node*> nodesInDrawOrder(Node* root) {
    std::vector<Node*> out;
    if (root) collect(root, out);
    return out;
}

}  // namespace engine
