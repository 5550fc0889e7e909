/*
 * Checks that the file-backed credential store keeps secrets across instances, restricts the file
 * to its owner and copes with damaged content. Logs are captured during both tests, to show that a
 * stored token never appears in them and that damage is reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "desktop/FileCredentialStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using platform::FileCredentialStore;

TEST(CredentialStore, SecretsRoundTripInAnOwnerOnlyFile) {
    testsupport::TempDir folder;
    testsupport::LogCapture logs;
    const std::string path = folder.file("credentials");
    // The explicit length carries the string past its embedded zero byte, where construction from
    // the literal alone would stop.
    const std::string password = std::string("mật khẩu \n\r\t \0 end", 21);
    {
        FileCredentialStore store(path);
        EXPECT_FALSE(store.getSecret("password").has_value());
        ASSERT_TRUE(store.setSecret("password", password));
        ASSERT_TRUE(store.setSecret("token", "abc.def"));
        ASSERT_TRUE(store.setSecret("token", "ghi.jkl"));
    }
    // The first store is gone by now, so these values can only come from the file.
    FileCredentialStore reopened(path);
    EXPECT_EQ(reopened.getSecret("password"), password);
    EXPECT_EQ(reopened.getSecret("token"), "ghi.jkl");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(reopened.removeSecret("password"));
    EXPECT_FALSE(FileCredentialStore(path).getSecret("password").has_value());
    // Removing a name that was never stored counts as success.
    EXPECT_TRUE(reopened.removeSecret("never-stored"));

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);  // loosened by someone else: the next write restores 0600
    ASSERT_TRUE(reopened.setSecret("password", "x"));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("ghi.jkl"), std::string::npos) << line;
}

TEST(CredentialStore, DamagedFileGivesNoSecretsAndNoCrash) {
    testsupport::TempDir folder;
    testsupport::LogCapture logs;
    const std::string path = folder.file("credentials");
    std::ofstream(path) << "tolvarek-credentials 1\ncGFzc3dvcmQ= !!!\nno-space-here\ndG9rZW4= YWJj\n";
    FileCredentialStore store(path);
    EXPECT_FALSE(store.getSecret("password").has_value());
    EXPECT_EQ(store.getSecret("token"), "abc");
    EXPECT_TRUE(logs.contains("line 2"));

    std::ofstream(path) << "random text";
    // The same store object now finds nothing, so it does not answer from what it read before.
    EXPECT_FALSE(store.getSecret("token").has_value());
    EXPECT_TRUE(logs.contains("not a credential file"));
}

}  // namespace
