#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Phom table: an empty screen that accepts no response.
class TalaScreen : public PlaceholderScreen<TalaScreen> {
public:
    static constexpr const char* kSceneName = "TalaScreen";
};
