/*
 * Turns bytes into Base64 text and back, and enciphers or deciphers them with XXTEA under a short
 * text key. Encryption packs the data into 32-bit words, appends the plain length as a last word
 * and mixes the whole block in place; decryption reverses the mixing and uses that last word to
 * check the result and cut off the padding. The Base64 pair hands the byte work to OpenSSL but
 * checks the text and corrects the count itself. No state is kept between calls.
 */
#include "5_services/StringCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Added to the running sum once per round when enciphering and subtracted once per round when
// deciphering.
constexpr uint32_t kDelta = 0x9e3779b9;
constexpr unsigned kMaxKeyBytes = 16;

using Words = std::vector<uint32_t>;

// Both directions call this with the same arguments for a given word and round, which is what
// makes the subtraction in decipherBlock undo the addition in encipherBlock. The arithmetic wraps
// at 32 bits, and (p & 3) ^ e stays within 0 to 3 because e does.
uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, unsigned p, unsigned e, const uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// The published corrected block TEA, on a block of at least two words.
void encipherBlock(Words& v, const uint32_t key[4]) {
    const unsigned n = static_cast<unsigned>(v.size());
    // Short blocks get more rounds: 2 words take 6 + 26 = 32, while 53 words or more take 6.
    unsigned rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    do {
        sum += kDelta;
        const unsigned e = (sum >> 2) & 3;
        unsigned p = 0;
        for (; p < n - 1; ++p) {
            const uint32_t y = v[p + 1];
            // The left neighbour z already has its new value while y, the right neighbour, still
            // has its old one; deciphering depends on this order.
            z = v[p] += mix(sum, y, z, p, e, key);
        }
        // The last word wraps round to the first, which this round has already changed. p equals n
        // - 1 here.
        const uint32_t y = v[0];
        z = v[n - 1] += mix(sum, y, z, p, e, key);
    } while (--rounds);
}

// Runs the rounds of encipherBlock backwards, from the last word to the first, so each word sees
// the same neighbours it was mixed with. It needs at least two words too.
void decipherBlock(Words& v, const uint32_t key[4]) {
    const unsigned n = static_cast<unsigned>(v.size());
    unsigned rounds = 6 + 52 / n;
    // The sum that enciphering ended with; the product wraps at 32 bits just as the repeated
    // additions did.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    do {
        const unsigned e = (sum >> 2) & 3;
        unsigned p = n - 1;
        for (; p > 0; --p) {
            const uint32_t z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, key);
        }
        const uint32_t z = v[n - 1];
        y = v[0] -= mix(sum, y, z, p, e, key);
        sum -= kDelta;
    } while (--rounds);
}

// Bytes into little-endian words, a short last word padded with zeros.
Words toWords(const unsigned char* bytes, size_t count) {
    // The count is rounded up, so 5 bytes take (5 + 3) / 4 = 2 words.
    Words words((count + 3) / 4, 0);
    for (size_t i = 0; i < count; ++i) {
        // The cast comes before the shift so that a high byte moved up by 24 bits never lands in
        // the sign bit of an int.
        words[i / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
    }
    return words;
}

// Room for `bytes` bytes and a terminating zero.
unsigned char* newBuffer(size_t bytes) {
    return static_cast<unsigned char*>(std::malloc(bytes + 1));
}

// The first `count` bytes of the words in a new zero-terminated buffer, the count stored through `outLength`.
unsigned char* bytesOfWords(const Words& words, size_t count, int* outLength) {
    unsigned char* out = newBuffer(count);
    if (out == nullptr) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        // Shifting takes the bytes out in the order toWords put them in, whatever the byte order
        // of the machine.
        out[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
    out[count] = '\0';
    if (outLength != nullptr) *outLength = static_cast<int>(count);
    return out;
}

// Key characters past the sixteenth have no effect. The test for the zero byte also keeps a
// shorter key from being read beyond its end.
void keyWords(const char* key, uint32_t out[4]) {
    unsigned char bytes[kMaxKeyBytes] = {};
    for (unsigned i = 0; i < kMaxKeyBytes && key[i] != '\0'; ++i) {
        bytes[i] = static_cast<unsigned char>(key[i]);
    }
    const Words words = toWords(bytes, kMaxKeyBytes);
    std::copy(words.begin(), words.end(), out);
}

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

char* base64_encode(const unsigned char* data, unsigned length) {
    if (data == nullptr || length == 0) return nullptr;
    // Every started group of 3 bytes gives 4 characters: 4 bytes give 4 * (6 / 3) = 8. Widening
    // first keeps length + 2 from wrapping.
    const size_t textLength = 4 * ((static_cast<size_t>(length) + 2) / 3);
    unsigned char* text = newBuffer(textLength);
    if (text == nullptr) return nullptr;
    // EVP_EncodeBlock writes the text and its terminating zero and takes an int length.
    size_t done = 0;
    size_t written = 0;
    // A multiple of 3, so only the final part can end in padding and the joined parts read as one
    // Base64 text.
    constexpr size_t kChunk = 3 * (1 << 20);
    while (done < length) {
        const size_t part = std::min<size_t>(kChunk, length - done);
        written += static_cast<size_t>(EVP_EncodeBlock(text + written, data + done, static_cast<int>(part)));
        done += part;
    }
    text[written] = '\0';
    return reinterpret_cast<char*>(text);
}

unsigned char* base64_decode(const char* text, int* length) {
    if (text == nullptr) return nullptr;
    const size_t textLength = std::strlen(text);
    if (textLength == 0 || textLength % 4 != 0 || textLength > INT32_MAX) return nullptr;
    const bool lastIsPadding = text[textLength - 1] == '=';
    const bool secondLastIsPadding = text[textLength - 2] == '=';
    if (secondLastIsPadding && !lastIsPadding) return nullptr;
    const size_t padding = (lastIsPadding ? 1 : 0) + (secondLastIsPadding ? 1 : 0);
    // An "=" before the counted padding is refused here, as is whitespace.
    for (size_t i = 0; i < textLength - padding; ++i) {
        if (!isBase64Character(text[i])) return nullptr;
    }
    // Four characters hold three bytes, padding included: "QQ==" has capacity 3 and padding 2,
    // which leaves a count of 1.
    const size_t capacity = textLength / 4 * 3;
    unsigned char* bytes = newBuffer(capacity);
    if (bytes == nullptr) return nullptr;
    const int decoded =
        EVP_DecodeBlock(bytes, reinterpret_cast<const unsigned char*>(text), static_cast<int>(textLength));
    if (decoded < 0 || static_cast<size_t>(decoded) != capacity) {
        std::free(bytes);
        return nullptr;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    const size_t count = capacity - padding;
    bytes[count] = '\0';
    if (length != nullptr) *length = static_cast<int>(count);
    return bytes;
}

unsigned char* coffee_encrypt(const void* data, unsigned length, const char* key, int* outLength) {
    if (data == nullptr || length == 0 || key == nullptr) return nullptr;
    // Data words rounded up plus the length word: 5 bytes give 4 * (2 + 1) = 12. The limit below
    // keeps the count within the int stored through outLength.
    const size_t cipherBytes = 4 * ((static_cast<size_t>(length) + 3) / 4 + 1);
    if (cipherBytes > INT32_MAX) return nullptr;
    Words block = toWords(static_cast<const unsigned char*>(data), length);
    block.push_back(length);
    uint32_t k[4];
    keyWords(key, k);
    encipherBlock(block, k);
    return bytesOfWords(block, cipherBytes, outLength);
}

// A wrong key is noticed only through the length word, so a null result is likely but not certain
// in that case.
unsigned char* coffee_decrypt(const void* data, unsigned length, const char* key, int* outLength) {
    if (data == nullptr || key == nullptr) return nullptr;
    Words block = toWords(static_cast<const unsigned char*>(data), length);
    if (block.size() < 2) return nullptr;
    uint32_t k[4];
    keyWords(key, k);
    decipherBlock(block, k);
    const size_t words = block.size();
    const uint64_t plainLength = block.back();
    // The length must end inside the last data word. With 3 words it may be 5 to 8, with 2 words 1
    // to 4. The 64-bit type keeps the additions from wrapping on a garbage length.
    if (plainLength + 7 < 4 * words || plainLength + 4 > 4 * words) return nullptr;
    return bytesOfWords(block, plainLength, outLength);
}
