/*
 * Drives the bridges against a real Java virtual machine inside the test process. Outgoing calls
 * are checked through the strings the test activity records, and incoming answers through
 * callbacks registered with JavaCppBridge::put. An outgoing call is recorded at once, while an
 * answer made in Java waits until stepFrames runs a frame, so the callback tests register, answer,
 * step and only then look. The virtual machine and the activity's record outlive a single test,
 * which is why the fixture empties the record before each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestJavaVM.h"
#include "5_services/bridges/DeviceInfo.h"
#include "5_services/bridges/FacebookBridge.h"
#include "5_services/bridges/FreecointBridge.h"
#include "5_services/bridges/JavaCppBridge.h"
#include "5_services/bridges/PaymentBridge.h"
#include "engine/testing/FrameClock.h"
#include "jni/JniHelper.h"

namespace {

using engine::JniHelper;

// In standard UTF-8 this is one four-byte sequence. JNI's own modified UTF-8 writes the same
// character as two three-byte surrogate halves, so text passed through the plain JNI string
// functions would not compare equal.
constexpr const char* kEmoji = "\xF0\x9F\x98\x80";       // U+1F600, outside the Basic Multilingual Plane
constexpr const char* kViet = "Ch\xC6\xA1i b\xC3\xA0i";  // "Chơi bài"
constexpr const char* kGClef = "\xF0\x9D\x84\x9E";       // U+1D11E

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = testing_jni::startJavaVM();
        ASSERT_NE(env, nullptr);
        // The natives are bound by the first registration of a callback, as in the app.
        testing_jni::takeActivityCalls();
    }

    // The integration class answers from a Java thread of its own and returns when that thread has finished.
    void answerFromJava(int64_t id, const char* value) {
        // A failed ASSERT leaves only this helper. The calling test continues with the failure
        // recorded, so its later expectations may fail as a consequence.
        ASSERT_TRUE(JniHelper::callStaticVoidMethod(JavaCppBridge::kIntegrationClass, "answer",
                                                    "(JLjava/lang/String;)V", id, value));
    }
    void answerListFromJava(int64_t id, const std::vector<const char*>& values) {
        // The lookup result carries the class reference as well as the method id, and must stay
        // alive until the call below is done. The same holds for the array, whose local reference
        // is dropped at the end of the scope.
        auto found = JniHelper::findStaticMethod(JavaCppBridge::kIntegrationClass, "answerVector",
                                                 "(J[Ljava/lang/String;)V");
        ASSERT_TRUE(found);
        auto array = testing_jni::newStringArray(env, values);
        // Variadic JNI calls read their arguments by the signature, without conversion, so the id
        // is given exactly the type that J stands for.
        env->CallStaticVoidMethod(found->owner.get(), found->method, static_cast<jlong>(id), array.get());
        // A void call has no result that could show a failure. A pending exception is the only
        // sign of one, and it has to be cleared before further JNI calls.
        ASSERT_FALSE(JniHelper::clearPendingException(env, "answerVector"));
    }
    // The arrays come as pointers so that a test can send a null Java array, which is a different
    // input from an array of length zero.
    void answerMapFromJava(int64_t id, const std::vector<const char*>* keys,
                           const std::vector<const char*>* values) {
        auto found = JniHelper::findStaticMethod(JavaCppBridge::kIntegrationClass, "answerMap",
                                                 "(J[Ljava/lang/String;[Ljava/lang/String;)V");
        ASSERT_TRUE(found);
        // A reference that is not filled below stays empty, and its get() hands null to Java.
        engine::LocalRef<jobjectArray> keyArray, valueArray;
        if (keys) keyArray = testing_jni::newStringArray(env, *keys);
        if (values) valueArray = testing_jni::newStringArray(env, *values);
        env->CallStaticVoidMethod(found->owner.get(), found->method, static_cast<jlong>(id), keyArray.get(),
                                  valueArray.get());
        ASSERT_FALSE(JniHelper::clearPendingException(env, "answerMap"));
    }

    // Valid only on the thread that ran SetUp, because a JNI environment belongs to one thread.
    JNIEnv* env = nullptr;
};

// Each bridge finds its activity method by the exact name and signature: the stand-in records only calls that
// reached it.
TEST_F(JavaBridgeTest, EachBridgeCallReachesItsActivityMethod) {
    struct Call {
        std::function<void()> make;
        std::string recorded;
    };
    // The lambdas capture nothing and run one at a time in the loop below. The revenue amount
    // 20000.5 has an exact binary form, so its text survives the trip as a double without
    // rounding.
    const Call calls[] = {
        {[] { FacebookBridge::loginFacebook(); }, "loginByFacebook()"},
        {[] { FreecointBridge::shareFB("cap", "desc", "http://x/y"); },
         "shareContentFacebook(cap,desc,http://x/y)"},
        {[] { FreecointBridge::rateFiveStar(); }, "ShowGooglePlay()"},
        {[] { FreecointBridge::likePage("1234567"); }, "likeFaceBook(1234567)"},
        {[] { PaymentBridge::smsPayment("8799", "MW K7 NAP"); }, "sendSMSAuto(8799,MW K7 NAP)"},
        {[] { PaymentBridge::iapPayment("gold.pack.1"); }, "sendIAP(gold.pack.1)"},
        {[] { PaymentBridge::callMeMaybe("19001234"); }, "CallMobileSupport(19001234)"},
        {[] { PaymentBridge::messageFB("https://m.me/k7"); }, "callFacebookMessage(https://m.me/k7)"},
        {[] { PaymentBridge::openUrl("http://127.0.0.1/"); }, "OpenUrl(http://127.0.0.1/)"},
        {[] { PaymentBridge::setClipboardData("abc"); }, "setClipboardData(abc)"},
        {[] { PaymentBridge::trackRevenue("user1", "sms", 20000.5); }, "trackRevenueJNI(user1,sms,20000.5)"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.recorded);
        call.make();
        // Taking the calls also empties the record, so each row is compared with its own call
        // alone. Comparing with a one-element vector also catches a bridge that calls the activity
        // twice.
        EXPECT_EQ(testing_jni::takeActivityCalls(), std::vector<std::string>{call.recorded});
    }
}

// The server's numbers and links reach the device only as phone numbers and http or https addresses.
TEST_F(JavaBridgeTest, NumbersAndLinksThatAreNotSuchAreNotHandedOver) {
    // The two numbers contain characters that are not digits (star and hash, space and semicolon),
    // and the three links use the schemes intent, javascript and file.
    const std::function<void()> refused[] = {
        [] { PaymentBridge::smsPayment("*101#", "MW K7 NAP"); },
        [] { PaymentBridge::callMeMaybe("1900 1234;"); },
        [] { PaymentBridge::messageFB("intent://m.me/k7#Intent;end"); },
        [] { PaymentBridge::openUrl("javascript:alert(1)"); },
        [] { PaymentBridge::openUrl("file:///data/local/tmp/x"); },
    };
    for (const auto& call : refused) call();
    // The record is read once after the whole table, so a failure says that some row got through
    // but not which one.
    EXPECT_TRUE(testing_jni::takeActivityCalls().empty());
}

TEST_F(JavaBridgeTest, TextQueriesReturnTheActivityAnswers) {
    EXPECT_EQ(PaymentBridge::getOperator(), "Viettel");
    EXPECT_EQ(PaymentBridge::getIMEI(), "356938035643809");
    EXPECT_EQ(PaymentBridge::getModel(), "Pixel 7");
    PaymentBridge::setClipboardData("copied");
    EXPECT_EQ(PaymentBridge::getClipboardData(), "copied");
    // The record is compared in call order. The model query appears under the activity's own
    // method name, getDeviceName.
    EXPECT_EQ(testing_jni::takeActivityCalls(),
              (std::vector<std::string>{"getOperator()", "getIMEI()", "getDeviceName()",
                                        "setClipboardData(copied)", "getClipboardData()"}));
}

// Text outside the Basic Multilingual Plane goes to Java (the recorded call comes back through a String[])
// and back again (the clipboard's answer) unchanged.
TEST_F(JavaBridgeTest, TextOutsideTheBmpCrossesBothWays) {
    const std::string text = std::string(kViet) + " " + kEmoji + kGClef;
    PaymentBridge::setClipboardData(text);
    EXPECT_EQ(PaymentBridge::getClipboardData(), text);
    FreecointBridge::shareFB(kEmoji, kViet, kGClef);
    const auto calls = testing_jni::takeActivityCalls();
    // The clipboard query is recorded too: index 0 is the set, 1 the get and 2 the share, hence
    // the jump from calls[0] to calls[2] below.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "setClipboardData(" + text + ")");
    EXPECT_EQ(calls[2], std::string("shareContentFacebook(") + kEmoji + "," + kViet + "," + kGClef + ")");
}

// The picker answers from a Java thread; the answer waits for the next GL frame.
TEST_F(JavaBridgeTest, ChosenImageIsReportedOnTheNextFrame) {
    struct Answer {
        const char* javaText;
        bool reported;
    };
    // Only "success" counts as a chosen image; "cancel" and an empty text both report false.
    for (const Answer answer : {Answer{"success", true}, Answer{"cancel", false}, Answer{"", false}}) {
        SCOPED_TRACE(answer.javaText);
        // The answer has to be stored in the activity before chooseImage, since the pick replies
        // with whatever is set at that time.
        JniHelper::callStaticVoidMethod(JniHelper::mainActivityClassName(), "setPickAnswer",
                                        "(Ljava/lang/String;)V", answer.javaText);
        int runs = 0;
        // Starts as the opposite of the expected value, so a callback that leaves it untouched
        // cannot pass.
        bool reported = !answer.reported;
        DeviceInfo::chooseImage("/tmp/avatar.jpg", [&](bool ok) {
            ++runs;
            reported = ok;
        });
        const auto calls = testing_jni::takeActivityCalls();
        ASSERT_EQ(calls.size(), 1u);
        // rfind with position 0 tests for a prefix. The argument after the comma is left
        // unchecked.
        EXPECT_EQ(calls[0].rfind("pickImage(/tmp/avatar.jpg,", 0), 0u) << calls[0];
        // The Java side may have answered already, but no frame has run. The callback holds
        // references to locals of this loop pass, so the frame must be stepped before the pass
        // ends.
        EXPECT_EQ(runs, 0);
        engine::testing::stepFrames(1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(reported, answer.reported);
    }
}

TEST_F(JavaBridgeTest, AnAnswerRunsOnceAndUnknownIdsDoNothing) {
    std::vector<std::string> received;
    const int64_t id =
        JavaCppBridge::put(JavaCppBridge::TextCallback([&](std::string v) { received.push_back(v); }));
    const int64_t other = JavaCppBridge::put(
        JavaCppBridge::ListCallback([&](std::vector<std::string>) { received.push_back("list"); }));
    EXPECT_NE(id, other);
    // Four answers are sent before any frame runs: the valid one, a repeat, an unknown id and one
    // of the wrong kind. Only the first may reach a callback, so one entry is expected after the
    // frame.
    answerFromJava(id, kEmoji);
    answerFromJava(id, "again");
    answerFromJava(other + 1000, "nobody");
    answerFromJava(other, "wrong kind");  // a text answer for a list callback
    EXPECT_TRUE(received.empty());
    engine::testing::stepFrames(1);
    // The wrong-kind answer must neither run the list callback nor use up its registration; the
    // list answer that follows depends on this.
    EXPECT_EQ(received, std::vector<std::string>{kEmoji});
    // The list callback still waits for its own kind of answer.
    answerListFromJava(other, {"x"});
    engine::testing::stepFrames(1);
    EXPECT_EQ(received, (std::vector<std::string>{kEmoji, "list"}));
}

TEST_F(JavaBridgeTest, ListAnswerKeepsOrderAndNullElements) {
    std::vector<std::string> received;
    // Kept apart from the list so that a callback that did not run is told from one that received
    // nothing.
    bool ran = false;
    const int64_t id = JavaCppBridge::put(JavaCppBridge::ListCallback([&](std::vector<std::string> values) {
        received = std::move(values);
        ran = true;
    }));
    // The null element arrives as an empty text instead of being dropped, so the emoji keeps index
    // 2.
    answerListFromJava(id, {"a", nullptr, kEmoji});
    engine::testing::stepFrames(1);
    ASSERT_TRUE(ran);
    EXPECT_EQ(received, (std::vector<std::string>{"a", "", kEmoji}));
}

TEST_F(JavaBridgeTest, MapAnswerPairsKeysWithValues) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::vector<const char*> values;
        std::map<std::string, std::string> expected;
    };
    // Pairs are made by index up to the shorter array, so three keys with one value give just a=1.
    // A later pair overwrites an earlier one: k is first 1, then 3.
    const Case cases[] = {
        {"repeated key keeps the last value", {"k", "z", "k"}, {"1", "2", "3"}, {{"k", "3"}, {"z", "2"}}},
        {"more keys than values", {"a", "b", "c"}, {"1"}, {{"a", "1"}}},
        {"more values than keys", {"a"}, {"1", "2", "3"}, {{"a", "1"}}},
        {"text outside the bmp", {kEmoji}, {kGClef}, {{kEmoji, kGClef}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> received;
        const int64_t id = JavaCppBridge::put(JavaCppBridge::MapCallback([&](engine::ValueMap values) {
            for (const auto& [key, value] : values) received[key] = value.asString();
        }));
        answerMapFromJava(id, &c.keys, &c.values);
        engine::testing::stepFrames(1);
        EXPECT_EQ(received, c.expected);
    }
}

TEST_F(JavaBridgeTest, MapAnswerWithNullArraysIsEmpty) {
    int runs = 0;
    // Starts at a value no empty map can give, so the zero below must come from the callback.
    std::size_t size = 99;
    const int64_t id = JavaCppBridge::put(JavaCppBridge::MapCallback([&](engine::ValueMap values) {
        ++runs;
        size = values.size();
    }));
    answerMapFromJava(id, nullptr, nullptr);
    engine::testing::stepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(size, 0u);
}

}  // namespace
