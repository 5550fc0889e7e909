// The locale the window's input method opens in. SDL opens it in the locale the environment names, so
// the test does what SDL does while the keyboard's locale is held: the process's locale set from the
// environment, and the process's own put back.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "desktop/window/KeyboardLocale.h"

namespace {

const char* const kLocaleVariables[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE"};

using Environment = std::map<std::string, std::optional<std::string>>;

Environment localeEnvironment() {
    Environment environment;
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        environment[variable] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    return environment;
}

void setLocaleEnvironment(const Environment& environment) {
    for (const char* variable : kLocaleVariables) {
        auto it = environment.find(variable);
        if (it != environment.end() && it->second)
            setenv(variable, it->second->c_str(), 1);
        else
            unsetenv(variable);
    }
}

// The character type SDL's opening of the input method sees.
std::string characterTypeAtOpening() {
    const std::string process = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    const std::string seen = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_ALL, process.c_str());
    return seen;
}

}  // namespace

TEST(KeyboardLocaleTest, TheInputMethodOpensInAUtf8LocaleWhateverTheEnvironmentNames) {
    const Environment testsOwn = localeEnvironment();
    struct Case {
        const char* name;
        Environment environment;
        const char* atOpening;
    };
    const Case cases[] = {
        {"no locale at all", {}, "C.UTF-8"},
        {"a character type without UTF-8", {{"LANG", "C.UTF-8"}, {"LC_CTYPE", "C"}}, "C.UTF-8"},
        {"LC_ALL without UTF-8 over a UTF-8 character type",
         {{"LC_ALL", "POSIX"}, {"LC_CTYPE", "C.UTF-8"}},
         "C.UTF-8"},
        {"a UTF-8 locale of its own, kept", {{"LANG", "C.utf8"}}, "C.utf8"},
    };
    for (const Case& c : cases) {
        setLocaleEnvironment(c.environment);
        std::setlocale(LC_ALL, "C");
        const Environment before = localeEnvironment();
        {
            platform::KeyboardLocale keyboardLocale;
            EXPECT_EQ(characterTypeAtOpening(), c.atOpening) << c.name;
        }
        EXPECT_EQ(localeEnvironment(), before) << c.name << ": the environment comes back";
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << c.name << ": the process's locale comes back";
    }
    setLocaleEnvironment(testsOwn);
}
