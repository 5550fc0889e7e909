#pragma once

#include "core/PlaceholderScreen.h"

// Placeholder for the Ba cay table: an empty screen that accepts no response.
class BacayScreen : public PlaceholderScreen<BacayScreen> {
public:
    static constexpr const char* kSceneName = "BacayScreen";
};
