/*
 * Checks that readImageDimensions takes width and height from the leading bytes of PNG, JPEG and
 * WebP data, and returns false for data that is cut short or of another format. The inputs are
 * built in memory by two helpers, so no image files are needed. Hand-made headers pin down exact
 * sizes, and a seeded random run then checks that a successful read yields positive sizes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/draw/ImageHeader.h"

namespace engine {
namespace {

// Works on ints so that values above 127 need no casts at the call; a 0 becomes a real byte of the
// string, not its end.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Both sizes are big-endian: 877 is written as 0, 0, 3, 109. The height ends at byte 24 of the 29
// built here.
std::string pngHeader(int w, int h) {
    return bytes({0x89,
                  'P',
                  'N',
                  'G',
                  0x0D,
                  0x0A,
                  0x1A,
                  0x0A,
                  0,
                  0,
                  0,
                  13,
                  'I',
                  'H',
                  'D',
                  'R',
                  (w >> 24) & 255,
                  (w >> 16) & 255,
                  (w >> 8) & 255,
                  w & 255,
                  (h >> 24) & 255,
                  (h >> 16) & 255,
                  (h >> 8) & 255,
                  h & 255,
                  8,
                  6,
                  0,
                  0,
                  0});
}

TEST(ImageHeader, ReadsPixelSizesOfEachFormat) {
    ImageDimensions size;
    ASSERT_TRUE(readImageDimensions(pngHeader(877, 30), size));
    EXPECT_EQ(size.width, 877);
    EXPECT_EQ(size.height, 30);

    // JPEG: an APP0 segment before the baseline start-of-frame.
    const std::string jpeg = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                    0x08, 0x02, 0xD0, 0x05, 0x00, 0x03});
    // The frame segment stores height before width: 0x02D0 is 720, 0x0500 is 1280.
    ASSERT_TRUE(readImageDimensions(jpeg, size));
    EXPECT_EQ(size.width, 1280);
    EXPECT_EQ(size.height, 720);

    // After 0x2F come width - 1 and height - 1 in 14 bits each, lowest first: 0x00014063 holds 99
    // and 5.
    const std::string lossless = std::string("RIFF") + bytes({0, 0, 0, 0}) + "WEBPVP8L" +
                                 bytes({5, 0, 0, 0, 0x2F, 0x63, 0x40, 0x01, 0x00, 0, 0, 0, 0});
    ASSERT_TRUE(readImageDimensions(lossless, size));
    EXPECT_EQ(size.width, 100);
    EXPECT_EQ(size.height, 6);

    // Here each size less one takes three little-endian bytes, so 199 means 200.
    const std::string extended = std::string("RIFF") + bytes({0, 0, 0, 0}) + "WEBPVP8X" +
                                 bytes({10, 0, 0, 0, 0, 0, 0, 0, 199, 0, 0, 99, 0, 0});
    ASSERT_TRUE(readImageDimensions(extended, size));
    EXPECT_EQ(size.width, 200);
    EXPECT_EQ(size.height, 100);
}

TEST(ImageHeader, RejectsTruncatedAndUnknownData) {
    ImageDimensions size;
    const std::string png = pngHeader(10, 10);
    // The height ends at byte 24, so each shorter prefix lacks part of the sizes.
    for (std::size_t cut = 0; cut < 24; ++cut)
        EXPECT_FALSE(readImageDimensions(png.substr(0, cut), size)) << cut;
    EXPECT_FALSE(readImageDimensions(pngHeader(0, 10), size));
    // The segment claims 64 bytes, far more than follow.
    EXPECT_FALSE(readImageDimensions(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x40}), size));
    // A segment length counts its own two bytes, so 0 is invalid and would give a reader no step
    // forward.
    EXPECT_FALSE(readImageDimensions(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xC0}), size));
    EXPECT_FALSE(readImageDimensions("GIF89a", size));
}

TEST(ImageHeader, RandomTailsAfterEachSignatureAreReadSafely) {
    std::mt19937 random(7);
    const std::string signatures[] = {pngHeader(3, 3).substr(0, 8), bytes({0xFF, 0xD8}),
                                      "RIFF\0\0\0\0WEBPVP8X", "RIFF\0\0\0\0WEBPVP8L", "RIFF\0\0\0\0WEBPVP8 "};
    for (int round = 0; round < 3000; ++round) {
        std::string data = signatures[round % 5];
        for (int n = random() % 40; n > 0; --n) data += static_cast<char>(random() % 256);
        ImageDimensions size;
        // A random tail may happen to form a valid header, so success is allowed here.
        if (readImageDimensions(data, size)) {
            ASSERT_GT(size.width, 0);
            ASSERT_GT(size.height, 0);
        }
    }
}

}  // namespace
}  // namespace engine
