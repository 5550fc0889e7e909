#include "engine/node/Layer.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
    return true;
}

}  // namespace engine
