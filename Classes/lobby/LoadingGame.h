#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the loading scene: an empty screen that accepts no response.
class LoadingGame : public PlaceholderScreen<LoadingGame> {
public:
    static constexpr const char* kSceneName = "LoadingGame";
};
