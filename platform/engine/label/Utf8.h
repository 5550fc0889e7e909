#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Code points of a UTF-8 text. A byte that does not start a well-formed sequence (stray continuation
// bytes, overlong forms, surrogates, truncated sequences) becomes one U+FFFD, so every input gives a result
// and lengths are never read past the end.
std::u32string utf8ToCodePoints(const std::string& text);

// UTF-8 form of the code points; values outside the Unicode range are written as U+FFFD.
std::string codePointsToUtf8(const std::u32string& codePoints);

// Number of characters (code points, with malformed bytes counted one each) in a UTF-8 text.
std::size_t utf8Length(const std::string& text);

// The first `count` characters of a UTF-8 text, never cutting a sequence in two.
std::string utf8Prefix(const std::string& text, std::size_t count);

// Byte length of the last character of a UTF-8 text (0 for an empty text).
std::size_t utf8LastCharacterBytes(const std::string& text);

}  // namespace engine
