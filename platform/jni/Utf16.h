#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Conversions between UTF-8 and UTF-16, the encoding of Java strings. The JVM's own UTF-8 functions use its
// modified UTF-8 (six-byte surrogate pairs, two-byte NUL), which is not what the rest of the program speaks,
// so every text crossing JNI goes through these.
//
// Both are total: a malformed sequence (bad lead or continuation byte, overlong form, encoded surrogate,
// value above U+10FFFF, cut-off sequence, lone surrogate) becomes one U+FFFD for each maximal bad part, as
// the Unicode standard recommends, so nothing is ever read past the end of the input.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* text, std::size_t length);

}  // namespace engine
