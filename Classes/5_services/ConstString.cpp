/*
 * Keeps one key-to-text table that setup() fills. Until that has run, each lookup finds nothing
 * and returns an empty string, the same answer as for a null or unknown key.
 */
#include "5_services/ConstString.h"

#include <new>

#include "engine/files/FileUtils.h"

ConstString* ConstString::instance = nullptr;

ConstString* ConstString::getInstance() {
    if (instance == nullptr) instance = new (std::nothrow) ConstString();
    return instance;
}

void ConstString::setup() {
    texts_ = engine::FileUtils::getInstance()->getValueMapFromFile("strings_vn.plist");
}

std::string ConstString::getString(const char* key) const {
    if (key == nullptr) return std::string();
    const auto found = texts_.find(key);
    if (found == texts_.end()) return std::string();
    return found->second.asString();
}
