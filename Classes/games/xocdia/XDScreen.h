#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Xoc dia table: an empty screen that accepts no response.
class XDScreen : public PlaceholderScreen<XDScreen> {
public:
    static constexpr const char* kSceneName = "XDScreen";
};
