// The account checks before anything is sent: lengths in bytes, the weak passwords, the switch names.
#include <gtest/gtest.h>

#include <string>

#include "6_state/DeploymentSettings.h"
#include "2_lobby/login/login_checks.h"

namespace {

// Runs the account checks as plain functions, without a lobby. Each table row holds a user name, a
// password and the expected problem, where an empty problem means accepted, and SCOPED_TRACE adds
// the row's name to a failure. A problem is either a text key such as CHAR_6_20 or a finished text
// such as kCommonPasswordText. The profile switch names are checked in a round trip from number to
// name and back.
struct Case {
    const char* name;
    std::string user;
    std::string password;
    const char* problem;
};

TEST(LoginChecks, AccountChecksCountBytesAndStopAtTheFirstProblem) {
    // A name passes with 5 to 20 bytes, a password with at least 6. The letters ơ and ư take 2
    // bytes each and the escaped one 3, so the three count 2 + 2 + 3 = 7. The literal before "1"
    // is closed first because the hex escape would otherwise swallow the digit.
    const Case cases[] = {
        {"both good", "alice", "secret", ""},
        {"empty name", "", "secret", "NO_LOGIN_NAME"},
        {"empty name wins over an empty password", "", "", "NO_LOGIN_NAME"},
        {"4 bytes", "abcd", "secret", "CHAR_6_20"},
        {"5 bytes", "abcde", "secret", ""},
        {"20 bytes", std::string(20, 'a'), "secret", ""},
        {"21 bytes", std::string(21, 'a'), "secret", "CHAR_6_20"},
        {"three Vietnamese letters are 7 bytes", "ơư\xE1\xBB\x9B", "secret", ""},
        {"one Vietnamese letter and a digit are 4 bytes", "\xE1\xBB\x9B" "1", "secret", "CHAR_6_20"},
        {"empty password", "alice", "", "NO_PASSWORD"},
        {"5-byte password", "alice", "abcde", "CHAR_MIN_6"},
        {"6-byte password", "alice", "abcdef", ""},
        {"two Vietnamese letters make a 6-byte password", "alice", "\xE1\xBB\x9B\xE1\xBB\x9B", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(login_checks::accountProblem(c.user, c.password), c.problem);
    }
}

TEST(LoginChecks, WeakPasswordsAreListedOnesExactlyOrOnesHoldingTheUserName) {
    // Both comparisons are case-sensitive, and the list matches whole passwords only. An empty
    // user name has to be left out of the second check, since every string contains the empty one.
    const Case cases[] = {
        {"listed exactly", "alice", "123456", login_checks::kCommonPasswordText},
        {"listed short one", "alice", "admin", login_checks::kCommonPasswordText},
        {"listed one inside a longer password passes", "alice", "x123456y", ""},
        {"listed with other case passes", "alice", "QWERTY", ""},
        {"holds the user name", "alice", "myalice99", login_checks::kContainsUserNameText},
        {"holds it in other case passes", "alice", "myAlice99", ""},
        {"empty user name", "", "strongpass", ""},
        {"empty password is left to the length check", "alice", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(login_checks::weakPasswordProblem(c.user, c.password), c.problem);
    }
}

TEST(LoginChecks, NewPasswordOfSixToTwentyBytes) {
    EXPECT_EQ(login_checks::newPasswordProblem(std::string(5, 'a')), "CHAR_MIN_6");
    EXPECT_EQ(login_checks::newPasswordProblem(std::string(6, 'a')), "");
    EXPECT_EQ(login_checks::newPasswordProblem(std::string(20, 'a')), "");
    // Too long gives the same key as too short.
    EXPECT_EQ(login_checks::newPasswordProblem(std::string(21, 'a')), "CHAR_MIN_6");
}

TEST(LoginChecks, SwitchNamesAreTheDeploymentSettings) {
    for (int profile = 0; profile < 3; ++profile) {
        SCOPED_TRACE(profile);
        const std::string& name = deployment::profileSwitchName(profile);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(login_checks::profileSwitch(name), profile);
        // One extra character must already miss, so the name is compared whole.
        EXPECT_EQ(login_checks::profileSwitch(name + "x"), -1);
    }
    EXPECT_EQ(login_checks::profileSwitch(""), -1);
    EXPECT_EQ(login_checks::profileSwitch("alice"), -1);
}

}  // namespace
