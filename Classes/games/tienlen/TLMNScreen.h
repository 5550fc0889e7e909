#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Tien len table: an empty screen that accepts no response.
class TLMNScreen : public PlaceholderScreen<TLMNScreen> {
public:
    static constexpr const char* kSceneName = "TLMNScreen";
};
