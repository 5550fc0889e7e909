#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Mau binh table: an empty screen that accepts no response.
class MBScreen : public PlaceholderScreen<MBScreen> {
public:
    static constexpr const char* kSceneName = "MBScreen";
};
