#pragma once

#include "../engine_ui/UiFixture.h"
#include "AppFixture.h"

namespace apptest {

// The engine's UI fixture (a resource folder of its own, the log captured, sheet and picture writers) with
// a fresh app state.
class UiAppFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        resetAppState();
    }
};

}  // namespace apptest
