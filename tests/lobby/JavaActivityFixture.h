#pragma once

#include <string>
#include <vector>

#include "MoneyFixture.h"
#include "TestJavaVM.h"

namespace lobbytest {

// The money fixture's lobby with the test process's Java VM running: what the lobby hands to the device
// reaches the test main activity, which records it.
class JavaActivityFixture : public MoneyFixture {
protected:
    void SetUp() override {
        MoneyFixture::SetUp();
        ASSERT_NE(testing_jni::startJavaVM(), nullptr);
        testing_jni::takeActivityCalls();
    }
    void TearDown() override {
        testing_jni::setActivityOperator("Viettel");
        MoneyFixture::TearDown();
    }
    // The calls the activity recorded, without the operator queries of the top-up layer.
    static std::vector<std::string> actions() {
        std::vector<std::string> found;
        for (const std::string& call : testing_jni::takeActivityCalls()) {
            if (call != "getOperator()") found.push_back(call);
        }
        return found;
    }
};

}  // namespace lobbytest
