/*
 * Checks that settings written by one UserDefault object are found by another on the same path,
 * and that absent, unsuitable or damaged data falls back to the caller's default. Each test keeps
 * its file in a temporary folder. The last test covers the shared instance, which takes its
 * location from the writable path and has to be destroyed before it will read the file again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/files/FileUtils.h"
#include "engine/settings/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::UserDefault;

TEST(UserDefault, ValuesSurviveAReload) {
    testsupport::TempDir folder;
    const std::string path = folder.file("UserDefault.xml");
    // Mixes markup, accents, trailing space, a carriage return that XML parsers turn into a line
    // feed, and \x01, which XML 1.0 does not allow, so plain entity escaping would not bring it
    // back intact.
    const std::string tricky = "Nguyễn Văn A <&> \"x\" \t\n\r  \x01 end ";
    {
        UserDefault settings(path);
        settings.setBoolForKey("t53music", false);
        settings.setIntegerForKey("enable_count_match", -1);
        settings.setIntegerForKey("t53co12", 2147483647);
        settings.setFloatForKey("volume", 0.3f);
        settings.setDoubleForKey("ratio", 1.0 / 3);
        settings.setStringForKey("t53id", tricky);
        settings.setStringForKey("blank", " ");
        settings.setStringForKey("key with spaces & <marks>", "ok");
        settings.setStringForKey("gone", "soon");
        settings.deleteValueForKey("gone");
    }
    UserDefault reloaded(path);
    // The default differs from the stored value, so a lost entry cannot pass for a stored one.
    EXPECT_FALSE(reloaded.getBoolForKey("t53music", true));
    EXPECT_EQ(reloaded.getIntegerForKey("enable_count_match", 5), -1);
    EXPECT_EQ(reloaded.getIntegerForKey("t53co12"), 2147483647);
    EXPECT_EQ(reloaded.getFloatForKey("volume"), 0.3f);
    // Compared exactly, so the file must hold enough digits to rebuild the same double.
    EXPECT_EQ(reloaded.getDoubleForKey("ratio"), 1.0 / 3);
    EXPECT_EQ(reloaded.getStringForKey("t53id"), tricky);
    EXPECT_EQ(reloaded.getStringForKey("blank"), " ");
    EXPECT_EQ(reloaded.getStringForKey("key with spaces & <marks>"), "ok");
    EXPECT_EQ(reloaded.getStringForKey("gone", "default"), "default");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masks out the file type; 0600 lets only the owner read and write the settings.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(UserDefault, MissingOrMismatchedValuesGiveTheDefault) {
    testsupport::TempDir folder;
    UserDefault settings(folder.file("UserDefault.xml"));
    EXPECT_TRUE(settings.getBoolForKey("t53vibration", true));
    EXPECT_EQ(settings.getIntegerForKey("absent", 7), 7);
    settings.setStringForKey("word", "12abc");
    // All digits, but too large for an int, so the default is returned instead of a clipped or
    // wrapped number.
    settings.setStringForKey("large", "99999999999");
    EXPECT_EQ(settings.getIntegerForKey("word", 7), 7);
    EXPECT_EQ(settings.getIntegerForKey("large", 7), 7);
    EXPECT_TRUE(settings.getBoolForKey("word", true));
    EXPECT_EQ(settings.getDoubleForKey("word", 2.5), 2.5);
    settings.setIntegerForKey("n", 1);
    // A stored 1 is not accepted as a boolean, or this would return true.
    EXPECT_FALSE(settings.getBoolForKey("n", false));
}

TEST(UserDefault, CorruptFileGivesDefaultsAndIsKeptAside) {
    testsupport::TempDir folder;
    testsupport::LogCapture logs;
    const std::string path = folder.file("UserDefault.xml");
    // One file cut off in the middle, one that is not XML, and one that is well-formed but has a
    // different root.
    for (const char* content : {"<settings><entry key=\"a\">1</entr", "\x01\x02garbage", "<other/>"}) {
        SCOPED_TRACE(content);
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the constructor reads it.
        std::ofstream(path, std::ios::binary) << content;
        UserDefault settings(path);
        EXPECT_EQ(settings.getIntegerForKey("a", 9), 9);
        EXPECT_TRUE(logs.contains("starting with defaults"));
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        settings.setIntegerForKey("a", 3);
        // Read by a second object while the first still exists, so the setter itself must have
        // written the file, not the destructor.
        EXPECT_EQ(UserDefault(path).getIntegerForKey("a"), 3);
        std::filesystem::remove(path);
    }
}

TEST(UserDefault, SharedInstanceLivesInTheWritablePath) {
    testsupport::TempDir folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    // Drops an instance created earlier, which would still use its old path.
    UserDefault::destroyInstance();
    UserDefault::getInstance()->setBoolForKey("t53music", false);
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), folder.file("UserDefault.xml"));
    EXPECT_TRUE(std::filesystem::exists(folder.file("UserDefault.xml")));
    // Forces the next getInstance() to load from disk; false instead of the default true proves
    // that it did.
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("t53music", true));
    // Leaves no instance behind that is tied to this test's temporary folder.
    UserDefault::destroyInstance();
}

}  // namespace
