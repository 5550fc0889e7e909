/*
 * Holds the settings as text in a map and writes the whole map out as XML after a change. The
 * getters fetch text through lookup and convert it, giving the default when the key is missing or
 * the text does not fit the type; the setters convert to text and go through store. One mutex per
 * object guards the map and the file write, another guards the shared instance. Neither is
 * recursive, so saveLocked expects its caller to hold the object's lock already.
 */
#include "engine/settings/UserDefault.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

constexpr char kRootElement[] = "settings";
constexpr char kEntryElement[] = "entry";
constexpr char kKeyAttribute[] = "key";

// Whole-text numbers only: a stored "12abc" is not a number and gives the default.
template <typename T, typename Parse>
std::optional<T> parseWhole(const std::string& text, Parse parse) {
    // Without this check empty text would count as 0, because the end pointer would already stand
    // on the terminator.
    if (text.empty()) return std::nullopt;
    // The parse functions set errno on a range error but do not clear it on success, so an old
    // ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    const auto v = parse(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return static_cast<T>(v);
}

// Gathers the output that pugixml hands over in pieces, so that the whole document can go to
// writeFileAtomically in one call.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

}  // namespace

std::mutex& UserDefault::sharedMutex() {
    // Created on first use, so it is ready even when called while other statics are still being
    // initialised.
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<UserDefault>& UserDefault::shared() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    // The lock covers both the check and the creation, so two threads cannot each build an
    // instance.
    if (!shared()) {
        shared() =
            std::make_unique<UserDefault>(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
    }
    return shared().get();
}

void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    // Destroys the object, so pointers obtained from getInstance() earlier must not be used
    // afterwards.
    shared().reset();
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {
    // Runs without the lock, since no other thread can know the object while it is being
    // constructed.
    load();
}

void UserDefault::load() {
    std::FILE* probe = std::fopen(filePath_.c_str(), "rb");
    if (!probe) return;  // first run: no settings yet
    std::fclose(probe);

    pugi::xml_document document;
    // These flags keep strings as they were stored: parse_eol would turn CR LF into LF, and
    // without parse_ws_pcdata_single a value made only of spaces would come back empty.
    const pugi::xml_parse_result parsed = document.load_file(
        filePath_.c_str(), (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single);
    const pugi::xml_node root = document.child(kRootElement);
    if (!parsed || !root) {
        const std::string aside = filePath_ + ".corrupt";
        log("UserDefault: %s is not a settings file (%s); starting with defaults, old file kept as %s",
            filePath_.c_str(), parsed ? "no settings element" : parsed.description(), aside.c_str());
        // The next save writes to this same path, so the unreadable file has to be moved away
        // first to survive.
        std::rename(filePath_.c_str(), aside.c_str());
        return;
    }
    for (const pugi::xml_node& entry : root.children(kEntryElement)) {
        const pugi::xml_attribute key = entry.attribute(kKeyAttribute);
        if (!key) {
            log("UserDefault: entry without a key in %s dropped", filePath_.c_str());
            continue;
        }
        // When a key occurs twice the last entry wins, and an entry without text gives an empty
        // string, not a missing key.
        entries_[key.value()] = entry.text().get();
    }
}

bool UserDefault::saveLocked() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(kRootElement);
    // The map iterates in key order, so the order of entries in the file does not depend on the
    // order in which they were set.
    for (const auto& [key, text] : entries_) {
        pugi::xml_node entry = root.append_child(kEntryElement);
        entry.append_attribute(kKeyAttribute) = key.c_str();
        entry.text() = text.c_str();
    }
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // Mode 0600 gives access to the owner alone. After a failed write the new values stay in
    // memory and dirty_ stays set, so flush() or the next change tries again.
    dirty_ = !writeFileAtomically(filePath_, writer.text, 0600);
    return !dirty_;
}

std::optional<std::string> UserDefault::lookup(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

void UserDefault::store(const std::string& key, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[key] = std::move(text);
    saveLocked();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto text = lookup(key);
    // Only these exact spellings count; a missing key equals neither of them and falls through to
    // the default.
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto text = lookup(key);
    if (!text) return defaultValue;
    // Parsed in a wider type so that the range can be checked: 3000000000 is a valid long long but
    // exceeds INT32_MAX, so it gives the default instead of a wrapped number.
    const auto v =
        parseWhole<long long>(*text, [](const char* s, char** end) { return std::strtoll(s, end, 10); });
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return defaultValue;
    return static_cast<int>(*v);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    // Each float is exact as a double, so the default comes back unchanged from the round trip.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const auto text = lookup(key);
    if (!text) return defaultValue;
    return parseWhole<double>(*text, [](const char* s, char** end) { return std::strtod(s, end); })
        .value_or(defaultValue);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return lookup(key).value_or(defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, std::to_string(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, Value(value).asString());
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, Value(value).asString());
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Deleting a key that is not there leaves the file untouched.
    if (entries_.erase(key) > 0) saveLocked();
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dirty_) saveLocked();
}

}  // namespace engine
