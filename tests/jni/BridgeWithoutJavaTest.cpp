// Without a Java virtual machine (a desktop run with no class path) every bridge finds no class: actions do
// nothing, texts are empty, and callbacks wait for answers that never come.
#include <gtest/gtest.h>

#include <stdexcept>

#include "5_services/bridges/DeviceInfo.h"
#include "5_services/bridges/FacebookBridge.h"
#include "5_services/bridges/FreecointBridge.h"
#include "5_services/bridges/JavaCppBridge.h"
#include "5_services/bridges/PaymentBridge.h"
#include "engine/base/Log.h"
#include "engine/testing/FrameClock.h"
#include "jni/DesktopJavaVM.h"
#include "jni/JniHelper.h"

namespace {

TEST(BridgeWithoutJava, NoClassPathStartsNoVirtualMachine) {
    EXPECT_FALSE(engine::startDesktopJavaVM(""));
    EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JavaCppBridge::registerNatives());
}

TEST(BridgeWithoutJava, ActionsDoNothingAndTextsAreEmpty) {
    FacebookBridge::loginFacebook();
    FreecointBridge::shareFB("a", "b", "c");
    FreecointBridge::rateFiveStar();
    FreecointBridge::likePage("p");
    PaymentBridge::smsPayment("1", "t");
    PaymentBridge::iapPayment("i");
    PaymentBridge::callMeMaybe("1");
    PaymentBridge::messageFB("l");
    PaymentBridge::openUrl("u");
    PaymentBridge::setClipboardData("x");
    PaymentBridge::trackRevenue("u", "c", 1.0);
    EXPECT_EQ(PaymentBridge::getOperator(), "");
    EXPECT_EQ(PaymentBridge::getIMEI(), "");
    EXPECT_EQ(PaymentBridge::getModel(), "");
    EXPECT_EQ(PaymentBridge::getClipboardData(), "");

    bool ran = false;
    DeviceInfo::chooseImage("/tmp/a.jpg", [&](bool) { ran = true; });
    engine::testing::stepFrames(2);
    EXPECT_FALSE(ran);
}

// The answer side on the GL thread, without Java: ids are distinct across the three kinds, an answer runs its
// callback once, an unknown id or an answer of another kind runs nothing.
TEST(JavaCppBridgeAnswers, EachRegistrationAnswersOnce) {
    int texts = 0, lists = 0, maps = 0;
    const int64_t a = JavaCppBridge::put(JavaCppBridge::TextCallback([&](std::string) { ++texts; }));
    const int64_t b =
        JavaCppBridge::put(JavaCppBridge::ListCallback([&](std::vector<std::string>) { ++lists; }));
    const int64_t c = JavaCppBridge::put(JavaCppBridge::MapCallback([&](engine::ValueMap) { ++maps; }));
    EXPECT_TRUE(a != b && b != c && a != c);
    const std::size_t pending = JavaCppBridge::pendingCount();

    JavaCppBridge::answer(b, std::string("text for a list id"));
    JavaCppBridge::answer(c + 100, std::string("unknown"));
    EXPECT_EQ(JavaCppBridge::pendingCount(), pending);

    JavaCppBridge::answer(a, std::string("x"));
    JavaCppBridge::answer(a, std::string("x"));
    JavaCppBridge::answer(b, std::vector<std::string>{});
    JavaCppBridge::answer(c, engine::ValueMap{});
    JavaCppBridge::answer(c, engine::ValueMap{});
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(JavaCppBridge::pendingCount(), pending - 3);
}

TEST(JavaCppBridgeAnswers, ThrowingCallbackIsLoggedAndNotRunAgain) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    int runs = 0;
    const int64_t id = JavaCppBridge::put(JavaCppBridge::TextCallback([&](std::string) {
        ++runs;
        throw std::runtime_error("broken handler");
    }));
    JavaCppBridge::answer(id, std::string("a"));
    JavaCppBridge::answer(id, std::string("a"));
    engine::setLogSink({});
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken handler"), std::string::npos);
}

}  // namespace
