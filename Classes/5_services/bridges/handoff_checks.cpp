#include "5_services/bridges/handoff_checks.h"

#include <cctype>

namespace handoff_checks {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isWebAddress(const std::string& text) {
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    for (const std::string prefix : {"http://", "https://"}) {
        if (startsWithNoCase(text, prefix) && text.size() > prefix.size()) return true;
    }
    return false;
}

bool isPhoneNumber(const std::string& text) {
    const std::size_t first = !text.empty() && text[0] == '+' ? 1 : 0;
    if (text.size() == first) return false;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace handoff_checks
