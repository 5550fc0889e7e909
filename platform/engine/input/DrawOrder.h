#pragma once

#include <vector>

namespace engine {

class Node;

// Every node of a subtree in drawing order (children of negative z-order, the node, the other children),
// hidden ones included: listeners of hidden nodes still hear events and decide for themselves. The last
// node is the one drawn on top.
std::vector<Node*> nodesInDrawOrder(Node* root);

}  // namespace engine
