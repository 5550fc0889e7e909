/*
 * Checks the base64 and the coffee_encrypt and coffee_decrypt functions one by one, and then
 * Utils::outputString, which undoes both layers with the configured key. The helpers turn the raw
 * buffers into strings and a null result into a marker text, so that failures compare like
 * ordinary values. Random input comes from generators with fixed seeds, so every run sees the same
 * bytes.
 */
#include "5_services/StringCipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "6_state/DeploymentSettings.h"
#include "5_services/Utils.h"

namespace {

// The returned buffers belong to the caller and are released with free(); the default deleter of
// unique_ptr would use delete, which doesn't match.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;
using Text = std::unique_ptr<char, FreeDeleter>;

std::string encode(const std::string& bytes) {
    Text text(base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned>(bytes.size())));
    return text ? std::string(text.get()) : std::string("<null>");
}

// The result may contain zero bytes, so the string is built from the reported length and not up to
// a terminator.
std::string decode(const char* text) {
    int length = -1;
    Buffer bytes(base64_decode(text, &length));
    if (!bytes) return "<null>";
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(length));
}

std::string encrypt(const std::string& plain, const char* key) {
    int length = -1;
    Buffer cipher(coffee_encrypt(plain.data(), static_cast<unsigned>(plain.size()), key, &length));
    if (!cipher) return "<null>";
    return std::string(reinterpret_cast<const char*>(cipher.get()), static_cast<size_t>(length));
}

// Also checks the zero byte that follows the plain text and isn't counted in length, which lets a
// caller read the buffer as a C string.
std::string decrypt(const std::string& cipher, const char* key) {
    int length = -1;
    Buffer plain(coffee_decrypt(cipher.data(), static_cast<unsigned>(cipher.size()), key, &length));
    if (!plain) return "<null>";
    EXPECT_EQ(plain.get()[length], '\0');
    return std::string(reinterpret_cast<const char*>(plain.get()), static_cast<size_t>(length));
}

// Takes two digits per byte, so "1c59" gives 0x1c and 0x59; an odd last digit is ignored.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

TEST(Base64, Rfc4648Vectors) {
    const struct {
        const char* plain;
        const char* text;
    } vectors[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(encode(v.plain), v.text);
        EXPECT_EQ(decode(v.text), v.plain);
    }
    // The length 3 is passed because a plain literal would end at its zero byte. The 24 bits split
    // into 63, 63, 56 and 0, which are the characters "//4A".
    EXPECT_EQ(encode(std::string("\xff\xfe\x00", 3)), "//4A");
    EXPECT_EQ(decode("//4A"), std::string("\xff\xfe\x00", 3));
}

// Covers lengths that aren't a multiple of four, characters outside the alphabet including space
// and newline, and padding anywhere but in the last one or two places.
TEST(Base64, EmptyAndMalformedInputGiveNull) {
    EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>("x"), 0), nullptr);
    for (const char* text :
         {"", "Zm9vY", "Zm9", "Zm 9", "Zm9v\nA==", "Zm9v!A==", "Z=9v", "Zm=v", "Zg=A", "Z===", "===="}) {
        EXPECT_EQ(decode(text), "<null>") << '"' << text << '"';
    }
    EXPECT_EQ(base64_decode(nullptr, nullptr), nullptr);
}

TEST(Base64, RoundTripsEveryByteOverManyLengths) {
    std::mt19937 random(7);
    for (size_t length = 1; length <= 200; ++length) {
        std::string bytes(length, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        const std::string text = encode(bytes);
        // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8.
        EXPECT_EQ(text.size(), 4 * ((length + 2) / 3));
        EXPECT_EQ(decode(text.c_str()), bytes) << length;
    }
}

// A round trip would still pass if both directions changed together; fixed ciphertexts show that
// stored texts stay readable. "Xin chào" is 9 bytes in UTF-8, so three data words and the length
// word make 16 bytes.
TEST(Xxtea, PinnedCiphertextsFromAnIndependentComputation) {
    EXPECT_EQ(encrypt("Xin chào", "0123456789"), fromHex("93629bae00c94c9772b31ec95599a39d"));
    EXPECT_EQ(encode(encrypt("Xin chào", "0123456789")), "k2KbrgDJTJdysx7JVZmjnQ==");
    EXPECT_EQ(encrypt("A", "1234567890"), fromHex("1c5965e9b7e2032f"));
}

TEST(Xxtea, RoundTripsEveryLengthAndKey) {
    std::mt19937 random(11);
    for (const char* key : {"0123456789", "9876543210", "", "k", "a much longer key than sixteen bytes"}) {
        for (unsigned length = 1; length <= 40; ++length) {
            std::string plain(length, '\0');
            for (auto& b : plain) b = static_cast<char>(random());
            const std::string cipher = encrypt(plain, key);
            // The text is padded to whole 4-byte words and one word for its length is added: 5
            // bytes give 4 * (8 / 4 + 1) = 12.
            ASSERT_EQ(cipher.size(), 4 * ((length + 3) / 4 + 1)) << length;
            EXPECT_NE(cipher.substr(0, length), plain);
            EXPECT_EQ(decrypt(cipher, key), plain) << "key " << key << " length " << length;
        }
    }
}

TEST(Xxtea, KeyIsReadUpToSixteenBytesOrItsFirstZero) {
    const std::string plain = "Chúc mừng năm mới";
    EXPECT_EQ(encrypt(plain, "0123456789abcdefXYZ"), encrypt(plain, "0123456789abcdef"));
    // The literal is split after the zero byte because "\056" in one piece would be read as a
    // single octal escape.
    EXPECT_EQ(encrypt(plain,
                      "01234\0"
                      "56789"),
              encrypt(plain, "01234"));
    EXPECT_NE(encrypt(plain, "0123456789"), encrypt(plain, "0123456788"));
}

TEST(Xxtea, MalformedCiphertextGivesNull) {
    const std::string cipher = encrypt("hello world", "0123456789");
    EXPECT_EQ(decrypt(cipher, "0123456788"), "<null>");               // wrong key: the length word is garbage
    EXPECT_EQ(decrypt(cipher.substr(0, 4), "0123456789"), "<null>");  // a single word
    EXPECT_EQ(decrypt(std::string(), "0123456789"), "<null>");
    EXPECT_EQ(decrypt(cipher, nullptr), "<null>");
    EXPECT_EQ(encrypt(std::string(), "0123456789"), "<null>");
    EXPECT_EQ(encrypt("x", nullptr), "<null>");
    // Every length word that does not fit the last data word is refused.
    std::mt19937 random(3);
    // Twelve bytes are two data words and a length word, so only the lengths 5 to 8 fit. That is 4
    // of 2^32 values, so random noise should hardly ever be accepted.
    int accepted = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string noise(12, '\0');
        for (auto& b : noise) b = static_cast<char>(random());
        const std::string plain = decrypt(noise, "0123456789");
        if (plain != "<null>") {
            ++accepted;
            EXPECT_GE(plain.size(), 5u);
            EXPECT_LE(plain.size(), 8u);
        }
    }
    EXPECT_LT(accepted, 5);
}

TEST(OutputString, DeciphersWithTheConfiguredKey) {
    const std::string plain = "Quên mật khẩu? Soạn tin theo hướng dẫn";
    const std::string stored = encode(encrypt(plain, deployment::stringCipherKey().c_str()));
    EXPECT_EQ(Utils::outputString(stored.c_str(), static_cast<unsigned>(stored.size())), plain);
}

TEST(OutputString, StopsAtTheFirstZeroByteOfThePlainText) {
    const std::string plain("abc\0def", 7);
    const std::string stored = encode(encrypt(plain, deployment::stringCipherKey().c_str()));
    EXPECT_EQ(Utils::outputString(stored.c_str(), static_cast<unsigned>(stored.size())), "abc");
}

// Three ways to fail: text that isn't base64, base64 whose 6 bytes ("foobar") aren't whole words,
// and a proper ciphertext under another key. Each comes back unchanged, so a text stored
// unenciphered still displays.
TEST(OutputString, GivesTheStoredTextWhenItDoesNotDecipher) {
    const std::string wrongKey = encode(encrypt("secret text", "not the key"));
    for (const std::string& stored : {std::string("Đăng nhập"), std::string("Zm9vYmFy"), wrongKey}) {
        EXPECT_EQ(Utils::outputString(stored.c_str(), static_cast<unsigned>(stored.size())), stored);
    }
    EXPECT_EQ(Utils::outputString(nullptr, 0), "");
}

}  // namespace
