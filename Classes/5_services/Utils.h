#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Text helpers of the screens: money and number formats, name shortening, small string tools, dates and the
// display of enciphered texts. Texts are byte strings, UTF-8 where they come from the server or the assets.
class Utils {
public:
    // Short money text for table labels: up to 999 (and every negative amount) as plain digits; above, the
    // amount divided by 1000 while the quotient is at least 1000, with two decimals, trailing zeros dropped
    // and the suffix K, M or B. Past B the division stops, so the digits always agree with the suffix
    // (10^12 gives "1000B").
    static std::string checkDisplayMoney(int64_t amount);

    // Digits grouped by three from the right with "." ("100.000.000") or with " " ("1 234 567"). A negative
    // amount keeps its minus sign in front of the grouped digits ("-1.234").
    static std::string formatNumberDisplay(int64_t amount);
    static std::string formatNumber(int64_t amount);

    // The first `count` UTF-8 characters followed by "..." when the text has more; else the text itself.
    // A cut never falls inside a multi-byte character.
    static std::string stringFirst(const std::string& text, int count);

    // Loads the picture at the address through the image cache (folder "j53_ava/") into the sprite once it
    // arrives on the GL thread, scaled so that it is `size` wide. Addresses shorter than 2 bytes are ignored;
    // on failure the sprite keeps what it showed.
    static void loadAvatar(engine::Sprite* sprite, float size, const std::string& address);

    // The first UTF-8 character of the text, whole (one to four bytes); empty for an empty text.
    static std::string firstCharacter(const std::string& text);

    static bool hasEnding(const std::string& text, const std::string& ending);

    // The width of the text drawn in the bitmap font of that file.
    static float sizeWithFont(const std::string& text, const std::string& fontFile);

    // The longest prefix of whole UTF-8 characters whose width in the bitmap font stays within maxWidth less
    // the width of "...", followed by "..." when it is shorter than the text.
    static std::string checkLengthOfString(const std::string& text, const std::string& fontFile,
                                           float maxWidth);
    // The same with the width measured by `measure`.
    static std::string checkLengthOfString(const std::string& text, float maxWidth,
                                           const std::function<float(const std::string&)>& measure);

    // Every backslash followed by "n" becomes a newline; every other byte is copied.
    static std::string breakLine(const std::string& text);

    // Every byte followed by one space.
    static std::string iterlaceOfString(const std::string& text);

    // The pieces between separators, as repeated line reading with that separator gives them.
    static std::vector<std::string> splitString(const std::string& text, char separator);

    // Local time of an instant in milliseconds since 1970, as "HH:MM DD/MM/YYYY".
    static std::string getDateFormat(int64_t milliseconds);

    // The plain text of an enciphered display text (Base64 of an XXTEA ciphertext under the configured key),
    // up to its first zero byte; the given text unchanged when it does not decode or decipher.
    static std::string outputString(const char* text, unsigned length);
};
