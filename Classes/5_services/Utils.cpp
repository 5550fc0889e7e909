/*
 * Formats amounts and dates, shortens and splits texts, and reveals enciphered ones for display.
 * The two money groupings share one digit routine, and both ways of shortening step through the
 * text with nextCharacter, so their cuts fall between characters. Deciphering passes a text
 * through Base64 and then the cipher, and falls back to the text as given when either step refuses
 * it. No function keeps state between calls.
 */
#include "5_services/Utils.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>

#include "6_state/DeploymentSettings.h"
#include "5_services/StringCipher.h"
#include "engine/label/Label.h"
#include "engine/label/Utf8.h"

namespace {

// Shared by both shorteners; checkLengthOfString also measures it to reserve its width.
constexpr const char* kEllipsis = "...";

std::string groupDigits(int64_t amount, char separator) {
    // The magnitude as unsigned, so that the smallest int64 has one too.
    const uint64_t magnitude =
        amount < 0 ? ~static_cast<uint64_t>(amount) + 1 : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    // Working from the right keeps the earlier positions valid: 1234567 gets a separator at 4,
    // then at 1, and becomes "1.234.567". Stopping at 3 avoids a leading separator.
    for (size_t position = digits.size(); position > 3;) {
        position -= 3;
        digits.insert(position, 1, separator);
    }
    return amount < 0 ? "-" + digits : digits;
}

// Continuation bytes have the form 10xxxxxx. In the pair C3 A9, A9 & C0 is 80, so the second byte
// belongs to the first.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset just past the character that starts at `offset`: the next byte that does not continue it.
// Stray continuation bytes are walked over one at a time, so nothing is read past the end.
size_t nextCharacter(const std::string& text, size_t offset) {
    // Stepping first guarantees progress; callers pass an offset inside the text.
    ++offset;
    while (offset < text.size() && isContinuationByte(text[offset])) ++offset;
    return offset;
}

// The cipher functions allocate with malloc, so their buffers must go back through free and not
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using MallocPtr = std::unique_ptr<T, FreeDeleter>;

}  // namespace

std::string Utils::checkDisplayMoney(int64_t amount) {
    if (amount <= 999) return std::to_string(amount);
    static const char* const kSuffixes[] = {"K", "M", "B"};
    double quotient = static_cast<double>(amount);
    int divisions = 0;
    // The body runs at least once, since amounts up to 999 have already returned, so divisions - 1
    // is a valid index from 0 to 2.
    do {
        quotient /= 1000;
        ++divisions;
    } while (quotient >= 1000 && divisions < 3);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", quotient);
    std::string text = buffer;
    // Three characters go here because the point goes with the zeros: 2000 gives "2.00" and then
    // "2K". 1500 gives "1.50", loses one zero and becomes "1.5K".
    if (hasEnding(text, "00")) {
        text.resize(text.size() - 3);
    } else if (hasEnding(text, "0")) {
        text.resize(text.size() - 1);
    }
    return text + kSuffixes[divisions - 1];
}

std::string Utils::formatNumberDisplay(int64_t amount) {
    return groupDigits(amount, '.');
}

std::string Utils::formatNumber(int64_t amount) {
    return groupDigits(amount, ' ');
}

std::string Utils::stringFirst(const std::string& text, int count) {
    size_t end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        end = nextCharacter(text, end);
    }
    // Reaching the end means nothing was cut, so no dots are added. A count of zero or less turns
    // a text that is not empty into "..." alone.
    if (end >= text.size()) return text;
    return text.substr(0, end) + kEllipsis;
}

bool Utils::hasEnding(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Builds a label just to read its width, and checkLengthOfString does so for each prefix it tries.
// A label that cannot be made counts as width 0.
float Utils::sizeWithFont(const std::string& text, const std::string& fontFile) {
    engine::Label* label = engine::Label::createWithBMFont(fontFile, text);
    return label != nullptr ? label->getContentSize().width : 0.0f;
}

std::string Utils::checkLengthOfString(const std::string& text, const std::string& fontFile, float maxWidth) {
    // The lambda may hold fontFile by reference because the measuring ends before this call
    // returns.
    return checkLengthOfString(text, maxWidth,
                               [&fontFile](const std::string& part) { return sizeWithFont(part, fontFile); });
}

std::string Utils::checkLengthOfString(const std::string& text, float maxWidth,
                                       const std::function<float(const std::string&)>& measure) {
    // Room for the dots is taken off even when the text would fit without them: with maxWidth 100
    // and dots 12 wide, a text 95 wide is still shortened to at most 88 plus the dots.
    const float limit = maxWidth - measure(kEllipsis);
    size_t fitted = 0;
    while (fitted < text.size()) {
        const size_t next = nextCharacter(text, fitted);
        if (measure(text.substr(0, next)) > limit) break;
        fitted = next;
    }
    if (fitted == text.size()) return text;
    return text.substr(0, fitted) + kEllipsis;
}

std::string Utils::breakLine(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a lone backslash at the end be copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The last byte gets a space too: "abc" becomes "a b c ".
std::string Utils::iterlaceOfString(const std::string& text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (char c : text) {
        result += c;
        result += ' ';
    }
    return result;
}

// Empty pieces between separators are kept, but a separator at the end adds none: "a,,b," gives
// "a", "" and "b". An empty text gives no pieces.
std::vector<std::string> Utils::splitString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator)) pieces.push_back(piece);
    return pieces;
}

std::string Utils::getDateFormat(int64_t milliseconds) {
    // Floor division, so that instants before 1970 fall in the right second.
    int64_t seconds = milliseconds / 1000;
    // Division rounds towards zero, so -1 ms would give second 0; the negative remainder moves it
    // to -1.
    if (milliseconds % 1000 < 0) --seconds;
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fails when the year does not fit the tm structure, and the result is then empty.
    if (localtime_r(&instant, &local) == nullptr) return std::string();
    char buffer[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d %02d/%02d/%02d", local.tm_hour, local.tm_min,
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return buffer;
}

std::string Utils::firstCharacter(const std::string& text) {
    const std::u32string characters = engine::utf8ToCodePoints(text);
    return characters.empty() ? std::string() : engine::codePointsToUtf8(characters.substr(0, 1));
}

std::string Utils::outputString(const char* text, unsigned length) {
    if (text == nullptr) return std::string();
    // The copy adds the terminating zero that base64_decode relies on, so the caller's text needs
    // none within its length.
    const std::string stored(text, length);
    int cipherLength = 0;
    MallocPtr<unsigned char> cipher(base64_decode(stored.c_str(), &cipherLength));
    if (!cipher) return stored;
    int plainLength = 0;
    MallocPtr<unsigned char> plain(coffee_decrypt(cipher.get(), static_cast<unsigned>(cipherLength),
                                                  deployment::stringCipherKey().c_str(), &plainLength));
    // A plain word can pass as Base64 and still come back unchanged: "chip" decodes to 3 bytes, a
    // single word, which coffee_decrypt refuses.
    if (!plain) return stored;
    return std::string(reinterpret_cast<const char*>(plain.get()));
}
