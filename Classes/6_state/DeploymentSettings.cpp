/*
 * Resolves each deployment setting from its environment variable or its compiled default and keeps
 * the result in a function-local static. The public getters all go through settingValue, which
 * checks the characters of an override. Values sit in groups, so the first read of one host or
 * switch name fixes its whole group, and later changes to the environment have no effect.
 */
#include "6_state/DeploymentSettings.h"

#include <cstdlib>

#include "6_state/DeploymentDefaults.h"
#include "engine/base/Log.h"

namespace deployment {
namespace {

const char* const kDigits = "0123456789";
const char* const kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Function-local so that the sets are ready however early a setting is first read.
const std::string& hostCharacters() {
    static const std::string characters = std::string(kLetters) + "0123456789.:-";
    return characters;
}

const std::string& nameCharacters() {
    static const std::string characters = std::string(kLetters) + "0123456789/_.-";
    return characters;
}

}  // namespace

std::string settingValue(const char* name, const char* builtIn, const std::string& allowed) {
    const char* value = std::getenv(name);
    // The default is returned as it is, without a check against the allowed set.
    if (value == nullptr || *value == '\0') return builtIn;
    const std::string text = value;
    // One character outside the set rejects the whole value. For a host, "localhost:8080" passes,
    // while "localhost/x" falls back to the default because of the slash.
    if (text.find_first_not_of(allowed) != std::string::npos) {
        engine::log("deployment: ignoring %s from the environment: it holds characters that are not allowed",
                    name);
        return builtIn;
    }
    return text;
}

namespace {

// These values index the array in host, so both must keep the same order.
enum HostIndex { kProduct, kSibling, kProductTest, kSiblingTest, kLocalMeta };

const std::string& host(HostIndex index) {
    static const std::string hosts[] = {
        settingValue("TOLVAREK_PRODUCT_HOST", TOLVAREK_DEFAULT_PRODUCT_HOST, hostCharacters()),
        settingValue("TOLVAREK_SIBLING_HOST", TOLVAREK_DEFAULT_SIBLING_HOST, hostCharacters()),
        settingValue("TOLVAREK_PRODUCT_TEST_HOST", TOLVAREK_DEFAULT_PRODUCT_TEST_HOST, hostCharacters()),
        settingValue("TOLVAREK_SIBLING_TEST_HOST", TOLVAREK_DEFAULT_SIBLING_TEST_HOST, hostCharacters()),
        settingValue("TOLVAREK_LOCAL_META_HOST", TOLVAREK_DEFAULT_LOCAL_META_HOST, hostCharacters()),
    };
    return hosts[index];
}

}  // namespace

const std::string& productHost() {
    return host(kProduct);
}
const std::string& siblingHost() {
    return host(kSibling);
}
const std::string& productTestHost() {
    return host(kProductTest);
}
const std::string& siblingTestHost() {
    return host(kSiblingTest);
}
const std::string& localMetaHost() {
    return host(kLocalMeta);
}

const std::string& profileSwitchName(int profile) {
    // The position is the profile number: 0 test, 1 product, 2 local.
    static const std::string names[] = {
        settingValue("TOLVAREK_SWITCH_TEST_NAME", TOLVAREK_DEFAULT_SWITCH_TEST_NAME, nameCharacters()),
        settingValue("TOLVAREK_SWITCH_PRODUCT_NAME", TOLVAREK_DEFAULT_SWITCH_PRODUCT_NAME, nameCharacters()),
        settingValue("TOLVAREK_SWITCH_LOCAL_NAME", TOLVAREK_DEFAULT_SWITCH_LOCAL_NAME, nameCharacters()),
    };
    // A static empty string, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (profile < 0 || profile > 2) return none;
    return names[profile];
}

const std::string& stringCipherKey() {
    // Only digits are accepted, so an override with any other character leaves the default key in
    // use.
    static const std::string value =
        settingValue("TOLVAREK_STRING_KEY", TOLVAREK_DEFAULT_STRING_KEY, kDigits);
    return value;
}

}  // namespace deployment
