/*
 * Turns XML text into a tree of Value objects in one recursive walk. readPlist parses the bytes
 * with pugixml, finds the root element and hands it to a Reader, whose read picks a conversion by
 * tag name; dict and array call read again for their children, one level deeper. A child that
 * cannot be converted yields nullopt and is left out by its container, while nesting beyond
 * kMaxDepth sets a flag that makes the open containers give up and the whole document Null.
 */
#include "engine/files/PlistReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include <pugixml.hpp>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Deeper nesting than any real property list; the reader is recursive and must not exhaust the stack.
constexpr int kMaxDepth = 64;

// Joins the text and CDATA pieces directly under the element, so a text split by a CDATA section
// comes back whole; text inside child elements is not included.
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    // For "  42\n" first is 2 and the last non-blank character is at 3, so 3 - 2 + 1 = 2
    // characters are kept.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Tries int, then unsigned, then double: 7 is an int, 3000000000 is above the int range and
// becomes unsigned, -3000000000 becomes a double.
std::optional<Value> integerValue(const std::string& raw) {
    const std::string text = trimmed(raw);
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Parsing must have used up the whole text, so 12abc and 1.5 are refused rather than cut to 12
    // and 1.
    if (*end != '\0') return std::nullopt;
    // Beyond 64 bits strtoll only returns a clamped limit, so the text is read again as a double.
    // errno is cleared beforehand because a successful strtoll leaves an old value in place.
    if (errno == ERANGE) return Value(std::strtod(text.c_str(), nullptr));
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        return Value(static_cast<int>(v));
    }
    if (v >= 0 && v <= std::numeric_limits<unsigned int>::max()) return Value(static_cast<unsigned int>(v));
    return Value(static_cast<double>(v));
}

std::optional<Value> realValue(const std::string& raw) {
    const std::string text = trimmed(raw);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return Value(v);
}

class Reader {
public:
    explicit Reader(const std::string& name) : name_(name) {}

    // nullopt for an element that is not a well-formed value; the caller drops it.
    std::optional<Value> read(const pugi::xml_node& element, int depth) {
        const char* tag = element.name();
        // The root is read at depth 0, so an element at depth 65 is the first to be refused.
        if (depth > kMaxDepth) {
            tooDeep_ = true;
            return std::nullopt;
        }
        if (std::strcmp(tag, "dict") == 0) return readDict(element, depth);
        if (std::strcmp(tag, "array") == 0) return readArray(element, depth);
        if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "date") == 0) return Value(textOf(element));
        if (std::strcmp(tag, "true") == 0) return Value(true);
        if (std::strcmp(tag, "false") == 0) return Value(false);
        std::optional<Value> value;
        if (std::strcmp(tag, "integer") == 0) {
            value = integerValue(textOf(element));
        } else if (std::strcmp(tag, "real") == 0) {
            value = realValue(textOf(element));
        } else if (std::strcmp(tag, "data") == 0) {
            if (auto bytes = base64Decode(textOf(element))) value = Value(std::move(*bytes));
        } else {
            log("Plist %s: unknown element <%s> dropped", name_.c_str(), tag);
            return std::nullopt;
        }
        if (!value) log("Plist %s: bad <%s> value dropped", name_.c_str(), tag);
        return value;
    }

    bool tooDeep() const { return tooDeep_; }

private:
    std::optional<Value> readDict(const pugi::xml_node& element, int depth) {
        ValueMap map;
        std::optional<std::string> key;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                if (key) log("Plist %s: key \"%s\" without a value dropped", name_.c_str(), key->c_str());
                key = textOf(child);
                continue;
            }
            if (!key) {
                log("Plist %s: <%s> without a key dropped", name_.c_str(), child.name());
                continue;
            }
            if (auto value = read(child, depth + 1)) map[*key] = std::move(*value);
            // Without this check the refused element would count as one dropped entry and the rest
            // of the map would still be returned.
            if (tooDeep_) return std::nullopt;
            // The key is used up even when its value was dropped, so the next value cannot slip in
            // under it. A repeated key overwrites the earlier entry.
            key.reset();
        }
        if (key) log("Plist %s: key \"%s\" without a value dropped", name_.c_str(), key->c_str());
        return Value(std::move(map));
    }

    std::optional<Value> readArray(const pugi::xml_node& element, int depth) {
        ValueVector vector;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            if (auto value = read(child, depth + 1)) vector.push_back(std::move(*value));
            if (tooDeep_) return std::nullopt;
        }
        return Value(std::move(vector));
    }

    const std::string& name_;
    bool tooDeep_ = false;
};

}  // namespace

Value readPlist(const char* data, size_t size, const std::string& name) {
    if (data == nullptr || size == 0) {
        log("Plist %s: empty document", name.c_str());
        return Value::Null;
    }
    pugi::xml_document document;
    // parse_ws_pcdata_single keeps blank text that is an element's only child, so a string of just
    // spaces survives; the default flags alone would discard it.
    const pugi::xml_parse_result parsed = document.load_buffer(
        data, size, pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed) {
        log("Plist %s: malformed XML at offset %lld: %s", name.c_str(), static_cast<long long>(parsed.offset),
            parsed.description());
        return Value::Null;
    }
    pugi::xml_node container = document.child("plist");
    // The plist wrapper is optional: a document whose top element is the value itself is read the
    // same way.
    if (!container) container = document;
    const pugi::xml_node root =
        container.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root) {
        log("Plist %s: no root value", name.c_str());
        return Value::Null;
    }
    Reader reader(name);
    std::optional<Value> value = reader.read(root, 0);
    if (reader.tooDeep()) {
        log("Plist %s: nested deeper than %d levels", name.c_str(), kMaxDepth);
        return Value::Null;
    }
    return value ? std::move(*value) : Value::Null;
}

}  // namespace engine
