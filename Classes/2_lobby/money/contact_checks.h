#pragma once

#include <optional>
#include <string>

// Checks of the numbers and links that the server hands the money layers, before the device acts on one
// (a call, an SMS, a browser). Each gives nothing when the value must not be acted on; an empty value
// never is.
namespace contact_checks {

// A number to dial: digits with at most one "+" in front. Blanks, dots, dashes and brackets are dropped;
// any other character ("*", "#", ",", ";", letters) refuses the number, and so does one without a digit.
// "+84 (90) 123-45.67" gives "+84901234567".
std::optional<std::string> dialNumber(const std::string& text);

// An SMS short code: digits only.
bool isShortCode(const std::string& text);

// A link the browser may open: an http://, https:// or market:// address (scheme in any case) with
// something after the scheme and no control character or blank.
bool isOpenableLink(const std::string& text);

}  // namespace contact_checks
