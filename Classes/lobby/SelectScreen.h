#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the lobby: an empty screen that accepts no response.
class SelectScreen : public PlaceholderScreen<SelectScreen> {
public:
    static constexpr const char* kSceneName = "SelectScreen";
};
