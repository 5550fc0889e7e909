#pragma once

#include <string>

// What may be handed to the device from the server's texts: an address to open in the browser or the
// messenger, a number to call or send an SMS to. Anything else (another scheme, a text with blanks or
// control characters, a number with "*", "#" or letters) must not reach the device.
namespace handoff_checks {

// An http:// or https:// address (scheme in any case) with something after the scheme and no blank or
// control character.
bool isWebAddress(const std::string& text);

// Digits, with an optional "+" in front; at least one digit.
bool isPhoneNumber(const std::string& text);

// Whether text starts with the lower-case prefix, in any case ("HTTPS://" starts with "https://").
bool startsWithNoCase(const std::string& text, const std::string& prefix);

}  // namespace handoff_checks
