/*
 * Turns SFS2X values into text in two forms: a short summary of a whole parameter object for
 * reading, and the exact text of one plain value for comparing. The summary walks the keys of an
 * object and describes the value behind each, going back into nested objects, while plain values
 * take their text from the same function the comparisons use. Secrets are hidden by key name where
 * a pair is written, so the text of a single value carries no masking.
 */
#include "scripted_session/RequestText.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "sfs2x/ByteArray.h"
#include "sfs2x/ISFSArray.h"
#include "sfs2x/ISFSObject.h"
#include "sfs2x/SFSDataType.h"
#include "sfs2x/SFSDataWrapper.h"

namespace scripted_session {
namespace {

constexpr std::size_t kStringCut = 40;

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char holds for bytes above 127 where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The cast is unchecked, so T has to be the element type that belongs to the wrapper's type id. A
// wrapper without data counts as an empty list.
template <class T>
std::size_t listSize(const Sfs2X::SFSDataWrapper& value) {
    auto list = boost::static_pointer_cast<std::vector<T>>(value.Data());
    return list ? list->size() : 0;
}

std::string describe(const Sfs2X::SFSDataWrapper& value);

std::string describeObject(const Sfs2X::ISFSObject& object) {
    auto keys = object.GetKeys();
    // Sorted by bytes, so that the same parameters give the same text whatever order the object
    // returns its keys in; "a10" comes before "a2".
    std::vector<std::string> sorted(keys->begin(), keys->end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const auto& key : sorted) {
        if (!text.empty()) text += " ";
        auto data = object.GetData(key);
        // The key is tested before the value is described, so a nested object under a secret key
        // becomes *** as a whole. A key without data shows "?".
        text += (key.empty() ? std::string("\"\"") : key) + "=" +
                (isSecretKey(key) ? std::string("***") : data ? describe(*data) : std::string("?"));
    }
    return text;
}

std::string describe(const Sfs2X::SFSDataWrapper& value) {
    using namespace Sfs2X;
    if (auto text = valueText(value)) {
        if (value.GetTypeId() != SFSDATATYPE_UTF_STRING && value.GetTypeId() != SFSDATATYPE_TEXT) return *text;
        // A text of 40 bytes is shown whole; one of 41 becomes its first 40 bytes and "...".
        std::string shown = text->size() > kStringCut ? text->substr(0, kStringCut) + "..." : *text;
        return "\"" + shown + "\"";
    }
    // Reached by types that have no plain text, and by plain types whose data is null, which end
    // in the default "?".
    switch (value.GetTypeId()) {
        case SFSDATATYPE_NULL:
            return "null";
        case SFSDATATYPE_BYTE_ARRAY: {
            auto bytes = boost::static_pointer_cast<ByteArray>(value.Data());
            return "<" + std::to_string(bytes ? bytes->Length() : 0) + " bytes>";
        }
        case SFSDATATYPE_BOOL_ARRAY: return "[" + std::to_string(listSize<bool>(value)) + "]";
        case SFSDATATYPE_SHORT_ARRAY: return "[" + std::to_string(listSize<std::int16_t>(value)) + "]";
        case SFSDATATYPE_INT_ARRAY: return "[" + std::to_string(listSize<std::int32_t>(value)) + "]";
        case SFSDATATYPE_LONG_ARRAY: return "[" + std::to_string(listSize<std::int64_t>(value)) + "]";
        case SFSDATATYPE_FLOAT_ARRAY: return "[" + std::to_string(listSize<float>(value)) + "]";
        case SFSDATATYPE_DOUBLE_ARRAY: return "[" + std::to_string(listSize<double>(value)) + "]";
        case SFSDATATYPE_UTF_STRING_ARRAY: return "[" + std::to_string(listSize<std::string>(value)) + "]";
        case SFSDATATYPE_SFS_ARRAY: {
            auto array = boost::static_pointer_cast<ISFSArray>(value.Data());
            return "[" + std::to_string(array ? array->Size() : 0) + "]";
        }
        case SFSDATATYPE_SFS_OBJECT: {
            auto object = boost::static_pointer_cast<ISFSObject>(value.Data());
            return "{" + (object ? describeObject(*object) : std::string()) + "}";
        }
        default:
            return "?";
    }
}

}  // namespace

bool isSecretKey(const std::string& key) {
    const std::string name = lower(key);
    // These match only as whole names, as does "sid" below: "16" and "side" stay visible. The
    // parts in the loop match anywhere, so "accessToken" is hidden, and so is "compass".
    if (name == "6" || name == "7" || name == "pw") return true;
    for (const char* part : {"pass", "token", "session", "secret"}) {
        if (name.find(part) != std::string::npos) return true;
    }
    return name == "sid";
}

std::string summarizeParams(const Sfs2X::ISFSObject& params, std::size_t maxLength) {
    std::string text = describeObject(params);
    // Cuts the finished text, after the secrets are replaced. The dots come on top of the limit:
    // with 160, a cut summary has 163 bytes.
    if (text.size() > maxLength) text = text.substr(0, maxLength) + "...";
    return text;
}

std::optional<std::string> valueText(const Sfs2X::SFSDataWrapper& value) {
    using namespace Sfs2X;
    const auto data = value.Data();
    if (!data) return std::nullopt;
    std::ostringstream out;
    switch (value.GetTypeId()) {
        case SFSDATATYPE_BOOL: return *boost::static_pointer_cast<bool>(data) ? "true" : "false";
        case SFSDATATYPE_BYTE: return std::to_string(*boost::static_pointer_cast<std::uint8_t>(data));
        case SFSDATATYPE_SHORT: return std::to_string(*boost::static_pointer_cast<std::int16_t>(data));
        case SFSDATATYPE_INT: return std::to_string(*boost::static_pointer_cast<std::int32_t>(data));
        case SFSDATATYPE_LONG: return std::to_string(*boost::static_pointer_cast<std::int64_t>(data));
        // The stream's default format keeps six significant digits and drops trailing zeros: 1.5
        // gives "1.5", where std::to_string would give "1.500000". An expected value has to be
        // written in this form to match.
        case SFSDATATYPE_FLOAT: out << *boost::static_pointer_cast<float>(data); return out.str();
        case SFSDATATYPE_DOUBLE: out << *boost::static_pointer_cast<double>(data); return out.str();
        case SFSDATATYPE_UTF_STRING:
        case SFSDATATYPE_TEXT: return *boost::static_pointer_cast<std::string>(data);
        default: return std::nullopt;
    }
}

}  // namespace scripted_session
