/*
 * Remembers the delegate constructed last.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* current = nullptr;

}  // namespace

Application::Application() {
    if (current) log("Application: a second delegate replaces the first");
    current = this;
}

Application::~Application() {
    // A delegate that was already replaced must not unregister its successor.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

}  // namespace engine
