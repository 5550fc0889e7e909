/*
 * Decides by plain character tests whether a text may be dialled, used as a short code or opened
 * as a link; the functions share no state.
 */
#include "2_lobby/money/contact_checks.h"

#include "5_services/bridges/handoff_checks.h"

namespace contact_checks {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isDropped(char c) {
    return c == ' ' || c == '\t' || c == '.' || c == '-' || c == '(' || c == ')';
}

}  // namespace

std::optional<std::string> dialNumber(const std::string& text) {
    std::string number;
    bool digits = false;
    for (char c : text) {
        if (isDropped(c)) continue;
        // Dropped characters leave the number empty, so "(+84" is accepted while "8+4" is refused.
        if (c == '+' && number.empty()) {
            number += c;
        } else if (isDigit(c)) {
            number += c;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "+" alone as well as empty text.
    if (!digits) return std::nullopt;
    return number;
}

bool isShortCode(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

bool isOpenableLink(const std::string& text) {
    for (char c : text) {
        // As a signed char, a UTF-8 byte above 0x7f would be negative and count as a control
        // character.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    for (const char* scheme : {"http://", "https://", "market://"}) {
        const std::string prefix(scheme);
        if (handoff_checks::startsWithNoCase(text, prefix) && text.size() > prefix.size()) return true;
    }
    return false;
}

}  // namespace contact_checks
