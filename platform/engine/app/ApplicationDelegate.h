#pragma once

#include "engine/app/Application.h"

namespace engine {

// Made by the app: the platform's start-up calls it once to get the app's delegate and owns the result.
// Exactly one library linked into the start-up executable defines it.
Application* createApplicationDelegate();

}  // namespace engine
