/*
 * Checks account input on the device before anything is sent. The checks return an empty string
 * for acceptable input and otherwise the first problem found, either as a text key or as a
 * finished text. They keep no state, so the forms can call them in any order.
 */
#include "2_lobby/login/login_checks.h"

#include "6_state/DeploymentSettings.h"

namespace login_checks {

namespace {

constexpr std::size_t kShortestUserName = 5;
constexpr std::size_t kLongestUserName = 20;
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestNewPassword = 20;
constexpr int kProfiles = 3;

// Commonly used passwords, refused as they stand.
const char* const kCommonPasswords[] = {"123456", "1234567", "12345", "654321", "111111", "000000",
                                        "qwerty", "abcdef", "abc123", "admin",  "123abc", "aaaaaa"};

}  // namespace

const char* const kCommonPasswordText = "Mật khẩu của bạn quá dễ đoán. Vui lòng thử lại mật khẩu khác!";
const char* const kContainsUserNameText = "Mật khẩu chứa tên đăng nhập. Vui lòng thử lại mật khẩu khác!";

// Lengths are in bytes, so an accented letter counts more than once. The name is judged before the
// password.
std::string accountProblem(const std::string& userName, const std::string& password) {
    if (userName.empty()) return "NO_LOGIN_NAME";
    if (userName.size() < kShortestUserName || userName.size() > kLongestUserName) return "CHAR_6_20";
    if (password.empty()) return "NO_PASSWORD";
    if (password.size() < kShortestPassword) return "CHAR_MIN_6";
    return "";
}

// The list is matched whole and case-sensitively: 123456 is refused, 1234568 is not.
std::string weakPasswordProblem(const std::string& userName, const std::string& password) {
    for (const char* common : kCommonPasswords) {
        if (password == common) return kCommonPasswordText;
    }
    // An empty name must be skipped, because it is found in every string and would refuse every
    // password.
    if (!userName.empty() && password.find(userName) != std::string::npos) return kContainsUserNameText;
    return "";
}

std::string newPasswordProblem(const std::string& password) {
    if (password.size() < kShortestPassword || password.size() > kLongestNewPassword) return "CHAR_MIN_6";
    return "";
}

int profileSwitch(const std::string& userName) {
    for (int profile = 0; profile < kProfiles; ++profile) {
        const std::string& name = deployment::profileSwitchName(profile);
        // An empty switch name turns its profile off, so an empty input never matches.
        if (!name.empty() && userName == name) return profile;
    }
    return -1;
}

}  // namespace login_checks
