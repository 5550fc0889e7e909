#pragma once

#include <optional>
#include <string>

// What may be handed to the device from the server's and the metadata's texts: an address to open in the
// browser or the messenger, a number to call or send an SMS to. Anything else (another scheme, a text with
// blanks or control characters, a number with "*", "#" or letters) must not reach the device. One check for
// every caller, so the lobby and the bridges never disagree on a value.
namespace handoff_checks {

// An http:// or https:// address (scheme in any case) with something after the scheme and no blank or
// control character.
bool isWebAddress(const std::string& text);

// The number to dial or text: blanks, dots, dashes and brackets are dropped ("1900 1234" and
// "+84 (90) 123-45.67" are written so for people), then what is left must be digits with at most one "+" in
// front, and at least one digit. Nothing when it is not such a number.
std::optional<std::string> dialNumber(const std::string& text);

}  // namespace handoff_checks
