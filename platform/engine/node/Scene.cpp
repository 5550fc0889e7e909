/*
 * Creates scenes as plain nodes that coverWindow sizes to the window.
 */
#include "engine/node/Scene.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    coverWindow();
    return true;
}

}  // namespace engine
