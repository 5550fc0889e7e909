#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Lieng table: an empty screen that accepts no response.
class LiengScreen : public PlaceholderScreen<LiengScreen> {
public:
    static constexpr const char* kSceneName = "LiengScreen";
};
