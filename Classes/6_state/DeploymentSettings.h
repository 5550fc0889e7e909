#pragma once

#include <string>

// Settings that differ between deployments of the client. Each has a default compiled in by the build (the
// cache variable of the same name) and can be overridden when the program starts by an environment variable
// named like the setting. A value is read once, on first use, and kept for the life of the process; first
// use may come during static initialisation.
namespace deployment {

const std::string& productHost();      // TOLVAREK_PRODUCT_HOST
const std::string& siblingHost();      // TOLVAREK_SIBLING_HOST
const std::string& productTestHost();  // TOLVAREK_PRODUCT_TEST_HOST
const std::string& siblingTestHost();  // TOLVAREK_SIBLING_TEST_HOST
const std::string& localMetaHost();    // TOLVAREK_LOCAL_META_HOST

// The reserved user name that, typed into the registration form, switches to server profile 0 (test),
// 1 (product) or 2 (local): TOLVAREK_SWITCH_TEST_NAME, _PRODUCT_NAME, _LOCAL_NAME. Empty for other profiles.
const std::string& profileSwitchName(int profile);

// The key of the string cipher (TOLVAREK_STRING_KEY). Never log or show it.
const std::string& stringCipherKey();

// The value of the environment variable `name` when it is set, not empty and made only of characters of
// `allowed`; otherwise `builtIn`. A rejected value is logged by name only, never by content.
std::string settingValue(const char* name, const char* builtIn, const std::string& allowed);

}  // namespace deployment
