#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Sam table: an empty screen that accepts no response.
class SamScreen : public PlaceholderScreen<SamScreen> {
public:
    static constexpr const char* kSceneName = "SamScreen";
};
