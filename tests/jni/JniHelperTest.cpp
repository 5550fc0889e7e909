/*
 * Checks JniHelper against a live virtual machine, mostly through a Java probe class that
 * describes, echoes or fails on request. Text cases look at both sides of the border: what Java
 * received, told as code points, and which bytes came back. Failure cases expect a plain false or
 * empty result and no exception left pending, since a pending one would spoil the next JNI call.
 * The virtual machine is shared by the process, and each fixture test fetches the environment for
 * its own thread.
 */
#include "jni/JniHelper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "TestJavaVM.h"
#include "support/LogCapture.h"

namespace {

using engine::JniHelper;

// JNI lookups take class names with slashes, not the dots of Java source.
constexpr const char* kProbe = "jnitest/JniProbe";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = testing_jni::startJavaVM();
        ASSERT_NE(env, nullptr);
    }
    std::string call(const char* method, const std::string& text) {
        return JniHelper::callStaticStringMethod(kProbe, method, kTextToText, text);
    }
    JNIEnv* env = nullptr;
};

// The last field is the text as Java should see it, one entry per code point.
struct TextCase {
    const char* name;
    std::string utf8;
    const char* codePoints;
};

// The text with a nul needs its explicit length of 3; built from the literal alone it would end
// after "a".
const TextCase kTexts[] = {
    {"ascii", "Tien len", "U+0054 U+0069 U+0065 U+006E U+0020 U+006C U+0065 U+006E"},
    {"vietnamese", "Ph\xE1\xBB\x8Fm", "U+0050 U+0068 U+1ECF U+006D"},
    {"emoji outside the bmp", "\xF0\x9F\x98\x80!", "U+1F600 U+0021"},
    {"musical symbol and card", "\xF0\x9D\x84\x9E\xF0\x9F\x83\x8F", "U+1D11E U+1F0CF"},
    {"embedded nul", std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
};

// Java sees the real characters (one code point for an emoji, not two modified-UTF-8 halves) and hands the
// same bytes back.
TEST_F(JniHelperTest, TextCrossesBothWaysUnchanged) {
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.name);
        // The echo alone could hide two conversions that are wrong in matching ways, so Java's own
        // view of the text is checked first.
        EXPECT_EQ(call("codePoints", c.utf8), c.codePoints);
        EXPECT_EQ(call("echo", c.utf8), c.utf8);
    }
}

TEST_F(JniHelperTest, JavaMadeTextOutsideTheBmpArrivesAsUtf8) {
    EXPECT_EQ(call("fromCodePoints", "1F600 54 1EBF 10FFFF"),
              "\xF0\x9F\x98\x80T\xE1\xBA\xBF\xF4\x8F\xBF\xBF");
    // Each unpaired surrogate becomes U+FFFD, bytes EF BF BD. The literal is split because the
    // letter b is a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "loneSurrogates", "()Ljava/lang/String;"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST_F(JniHelperTest, MalformedUtf8ReachesJavaAsReplacementCharacters) {
    // C0 and 80 are replaced one by one, x survives, and the cut-off pair F0 9F counts as a single
    // bad part: four code points in all.
    EXPECT_EQ(call("codePoints", "\xC0\x80x\xF0\x9F"), "U+FFFD U+FFFD U+0078 U+FFFD");
}

TEST_F(JniHelperTest, PassesEveryArgumentKindBySignature) {
    // The long is 2 to the power 40, whose low 32 bits are zero, so passing it as an int would
    // show up as 0. Both fractions are exact in binary and print without rounding.
    const std::string described =
        JniHelper::callStaticStringMethod(kProbe, "describe", "(ZIJFDLjava/lang/String;)Ljava/lang/String;",
                                          true, -7, int64_t{1} << 40, 1.5f, 2.25, "x\xF0\x9F\x98\x80");
    EXPECT_EQ(described, "true|-7|1099511627776|1.5|2.25|x\xF0\x9F\x98\x80");
}

TEST_F(JniHelperTest, NullResultGivesEmptyText) {
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "nothing", "()Ljava/lang/String;"), "");
}

// A Java exception is logged and cleared, so the next JNI call works normally.
TEST_F(JniHelperTest, ThrownExceptionsAreLoggedAndCleared) {
    testsupport::LogCapture logged;
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kProbe, "fail", "(Ljava/lang/String;)V", "boom"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged.contains("java.lang.IllegalStateException: boom"));

    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "failWithText", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged.contains("UnsupportedOperationException: no text here"));

    // A normal call after two failures shows that the environment is still usable.
    EXPECT_EQ(call("echo", "after"), "after");
}

TEST_F(JniHelperTest, MissingClassMethodOrSignatureFindsNothing) {
    struct Missing {
        const char* className;
        const char* method;
        const char* signature;
    };
    // The last two rows name a method that exists, with a wrong return type and a wrong argument
    // type. JNI matches the whole signature, so neither is found.
    const Missing cases[] = {
        {"jnitest/NoSuchClass", "echo", kTextToText},
        {kProbe, "noSuchMethod", "()V"},
        {kProbe, "echo", "(Ljava/lang/String;)V"},
        {kProbe, "echo", "(I)Ljava/lang/String;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        EXPECT_FALSE(JniHelper::findStaticMethod(c.className, c.method, c.signature));
        // A failed JNI lookup raises a Java error, which the helper has to clear before it
        // returns.
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_FALSE(JniHelper::callStaticVoidMethod(c.className, c.method, c.signature));
        EXPECT_EQ(JniHelper::callStaticStringMethod(c.className, c.method, c.signature), "");
    }
}

// Threads that were never attached get an environment on first use.
TEST_F(JniHelperTest, CallsFromNativeThreadsAttachThem) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector does not reallocate. Each thread writes only
    // its own element, and the joins come before the reads, so no lock is needed.
    std::vector<std::string> answers(4);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        threads.emplace_back([&answers, i] {
            answers[i] =
                JniHelper::callStaticStringMethod(kProbe, "echo", kTextToText, "t" + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], "t" + std::to_string(i));
}

// Many calls in one long-lived native frame leave no local reference behind. The checking virtual machine
// warns on its standard output as soon as a frame holds more references than it asked room for.
TEST_F(JniHelperTest, CallsReleaseTheirLocalReferences) {
    // mkstemp writes the final name into this buffer, so it must be a writable array.
    char path[] = "/tmp/jni_localrefs_XXXXXX";
    const int captured = mkstemp(path);
    ASSERT_GE(captured, 0);
    // Flushed before the switch so that earlier buffered output does not land in the captured
    // file; the second flush below keeps captured output from reaching the real stdout.
    std::fflush(stdout);
    const int savedStdout = dup(1);
    dup2(captured, 1);
    // The frame asks room for 16 references, so a leak of even one per call is exceeded early in
    // the 200 calls.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    bool allEchoed = true;
    for (int i = 0; i < 200; ++i) allEchoed = allEchoed && call("echo", "x") == "x";
    allEchoed =
        allEchoed && !JniHelper::toStrings(env, testing_jni::newStringArray(env, {"a", "b"}).get()).empty();
    env->PopLocalFrame(nullptr);
    std::fflush(stdout);
    dup2(savedStdout, 1);
    close(savedStdout);

    std::ifstream file(path);
    const std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    close(captured);
    unlink(path);
    EXPECT_TRUE(allEchoed);
    EXPECT_EQ(output.find("local refs"), std::string::npos) << output.substr(0, 400);
}

jstring JNICALL nativeDouble(JNIEnv* env, jclass, jstring text) {
    const std::string value = JniHelper::toString(env, text);
    // release() gives up ownership, so the local reference is still valid when Java receives it as
    // the return value.
    return JniHelper::newString(env, value + value).release();
}

TEST_F(JniHelperTest, RegisteredNativesAreCalledFromJava) {
    const JNINativeMethod bound[] = {{const_cast<char*>("nativeDouble"),
                                      const_cast<char*>("(Ljava/lang/String;)Ljava/lang/String;"),
                                      reinterpret_cast<void*>(&nativeDouble)}};
    // Binding must come before callNative, which runs the C++ function and returns its doubled
    // text.
    ASSERT_TRUE(JniHelper::registerNatives(kProbe, bound, 1));
    EXPECT_EQ(call("callNative",
                   "\xF0\x9F\x98\x80"
                   "a"),
              "\xF0\x9F\x98\x80"
              "a\xF0\x9F\x98\x80"
              "a");

    const JNINativeMethod undeclared[] = {{const_cast<char*>("noSuchNative"), const_cast<char*>("()V"),
                                           reinterpret_cast<void*>(&nativeDouble)}};
    EXPECT_FALSE(JniHelper::registerNatives(kProbe, undeclared, 1));
    EXPECT_FALSE(JniHelper::registerNatives("jnitest/Missing", bound, 1));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST(JniHelperNames, MainActivityIsTheBuildSetting) {
    EXPECT_STREQ(JniHelper::mainActivityClassName(), "com/k7/app/MainActivity");
}

}  // namespace
