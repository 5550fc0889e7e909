#pragma once

#include <string>

// The checks a user name and password pass before anything is sent, the list of easily guessed passwords
// and the hidden profile switch of the register form. Lengths are counted in bytes, so a Vietnamese letter
// counts two or three.
namespace login_checks {

// The text-table key of the first check that fails, or an empty text when both pass: user name empty
// ("NO_LOGIN_NAME"), user name outside 5..20 bytes ("CHAR_6_20"), password empty ("NO_PASSWORD"),
// password of 5 bytes or less ("CHAR_MIN_6").
std::string accountProblem(const std::string& userName, const std::string& password);

// Why a password is too easy to guess, or an empty text: it is one of the listed common passwords (exact,
// case-sensitive), or it contains the (non-empty) user name (case-sensitive).
std::string weakPasswordProblem(const std::string& userName, const std::string& password);
extern const char* const kCommonPasswordText;
extern const char* const kContainsUserNameText;

// A new password outside 6..20 bytes ("CHAR_MIN_6"), or an empty text.
std::string newPasswordProblem(const std::string& password);

// The server profile (0 test, 1 product, 2 local) that a register user name switches to, or -1.
int profileSwitch(const std::string& userName);

}  // namespace login_checks
