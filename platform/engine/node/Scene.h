#pragma once

#include "engine/node/Node.h"

namespace engine {

// The root of what the director shows. It covers the window: its content size is the director's window size
// when created, its anchor the middle, and its position places its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
