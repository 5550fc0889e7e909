/*
 * Moves the character type to UTF-8 on construction and puts it back on destruction. The
 * environment is changed only when it names no UTF-8 locale itself, and `variable_` records which
 * case it was.
 */
#include "desktop/window/KeyboardLocale.h"

#include <clocale>
#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kUtf8Locale = "C.UTF-8";

bool isUtf8(const std::string& name) {
    return name.find("UTF-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

bool isSet(const char* variable) {
    // A variable that is set but empty counts as not set.
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

KeyboardLocale::KeyboardLocale() {
    // A null locale only asks for the current one. The answer is copied because later `setlocale`
    // calls may overwrite it.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    savedLocale_ = current ? current : "C";
    const char* named = std::setlocale(LC_CTYPE, "");
    if (named && isUtf8(named)) return;
    std::setlocale(LC_CTYPE, kUtf8Locale);
    // LC_ALL, when set, wins over LC_CTYPE.
    variable_ = isSet("LC_ALL") ? "LC_ALL" : "LC_CTYPE";
    if (const char* value = std::getenv(variable_.c_str())) savedValue_ = value;
    setenv(variable_.c_str(), kUtf8Locale, 1);
}

KeyboardLocale::~KeyboardLocale() {
    if (!variable_.empty()) {
        if (savedValue_)
            setenv(variable_.c_str(), savedValue_->c_str(), 1);
        else
            unsetenv(variable_.c_str());
    }
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

}  // namespace platform
