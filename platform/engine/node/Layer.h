#pragma once

#include "engine/node/Node.h"

namespace engine {

// A full-window grouping node of a scene: content size of the director's window size when created, anchor
// in the middle, position placing its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
