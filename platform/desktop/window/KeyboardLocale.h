#pragma once

#include <optional>
#include <string>

namespace platform {

// A UTF-8 character type for as long as it lives, for the X input method to open in: the one the
// environment names when it is UTF-8, else C.UTF-8. The input method turns keys into text, and dead keys
// into the letters they compose (ắ, ứ ...), in the character set of the locale it opens in. SDL opens it
// in the locale the environment names (it sets the process's locale from the environment for the
// opening and puts the process's own back afterwards), so the process's setting alone would not survive:
// where the environment names no UTF-8 character type, it is made to name C.UTF-8 for the while. The
// environment and the process's locale come back afterwards, so the rest of the app keeps its own.
class KeyboardLocale {
public:
    KeyboardLocale();
    ~KeyboardLocale();
    KeyboardLocale(const KeyboardLocale&) = delete;
    KeyboardLocale& operator=(const KeyboardLocale&) = delete;

private:
    std::string savedLocale_;
    // The variable that names C.UTF-8 for the while (none when the environment's own is UTF-8), and its
    // value before (none when it was not set).
    std::string variable_;
    std::optional<std::string> savedValue_;
};

}  // namespace platform
