/*
 * Decides by plain character scans whether a text is a web address or a dialable number. Both
 * checks work on the text alone, keep no state and reject at the first character that does not
 * fit.
 */
#include "5_services/bridges/handoff_checks.h"

#include <cctype>

namespace handoff_checks {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The separators people write inside a number.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '.' || c == '-' || c == '(' || c == ')';
}

// Whether text starts with the lower-case prefix, in any case ("HTTPS://" starts with "https://").
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char above 0x7f may have.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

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

std::optional<std::string> dialNumber(const std::string& text) {
    std::string number;
    bool digits = false;
    for (char c : text) {
        if (isSeparator(c)) continue;
        // Skipped separators leave number empty, so "(+84) 90" gives "+8490", but "84+90" is
        // refused.
        if (c == '+' && number.empty()) {
            number += c;
        } else if (isDigit(c)) {
            number += c;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return number;
}

}  // namespace handoff_checks
