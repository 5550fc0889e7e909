/*
 * Checks decoding of PNG, JPEG and WebP into pixels of four bytes, saving as PNG, and the refusal
 * of damaged or oversized input. The encoded samples are made at run time from known pixels, so
 * lossless formats can be compared byte for byte and JPEG within a tolerance. Several refusal
 * cases start from a valid sample and spoil one thing, which ties the refusal to that cause.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/image/Image.h"
#include "support/ImageBytes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Image;
using Bytes = std::vector<unsigned char>;
using testsupport::jpegBytes;
using testsupport::pattern;
using testsupport::webpBytes;

Bytes pngBytes(int width, int height, const testsupport::TempDir& folder) {
    const Bytes bytes = testsupport::pngBytes(width, height, folder.file("fixture.png"));
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// Rewrites the size in a PNG header, with a valid checksum, so only the size limit can refuse it.
Bytes withPngSize(Bytes png, uint32_t width, uint32_t height) {
    // Writes four bytes with the highest first, as PNG stores numbers: 5000 is 0x1388 and becomes
    // 00 00 13 88.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    // The width follows 8 signature bytes, 4 length bytes and the 4-byte chunk type.
    put(16, width);
    put(20, height);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right behind them at 29.
    put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

TEST(Image, DecodesEachFormat) {
    testsupport::TempDir folder;
    struct Case {
        const char* name;
        Bytes bytes;
        Image::Format format;
        bool alpha;
        bool exact;
    };
    const Case cases[] = {
        {"png", pngBytes(5, 3, folder), Image::Format::PNG, true, true},
        {"jpeg", jpegBytes(16, 8), Image::Format::JPG, false, false},
        {"webp", webpBytes(5, 3), Image::Format::WEBP, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Image::detectFormat(c.bytes.data(), c.bytes.size()), c.format);
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image.getFileType(), c.format);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
        // Four bytes per pixel even without alpha: the 16 x 8 JPEG gives 512.
        EXPECT_EQ(image.getDataLen(), static_cast<size_t>(image.getWidth() * image.getHeight() * 4));
        if (c.exact) {
            EXPECT_EQ(image.getWidth(), 5);
            EXPECT_EQ(image.getHeight(), 3);
            EXPECT_EQ(Bytes(image.getData(), image.getData() + image.getDataLen()), pattern(5, 3));
        } else {
            EXPECT_EQ(image.getWidth(), 16);
            EXPECT_EQ(image.getHeight(), 8);
            // Pixel 37 lies in row 2, column 5 of the 16-wide image (2 * 16 + 5). JPEG is lossy,
            // so its colours may be off by 4, while the filled-in alpha must be exactly 255.
            const unsigned char* p = image.getData() + 4 * 37;
            EXPECT_NEAR(p[0], 200, 4);
            EXPECT_NEAR(p[1], 40, 4);
            EXPECT_NEAR(p[2], 90, 4);
            EXPECT_EQ(p[3], 255);
        }
    }
}

TEST(Image, SavesPngWithOrWithoutAlpha) {
    testsupport::TempDir folder;
    const Bytes webp = webpBytes(4, 2);
    Image source;
    ASSERT_TRUE(source.initWithImageData(webp.data(), webp.size()));

    ASSERT_TRUE(source.saveToFile(folder.file("with.png"), false));
    Image withAlpha;
    ASSERT_TRUE(withAlpha.initWithImageFile(folder.file("with.png")));
    EXPECT_TRUE(withAlpha.hasAlpha());
    EXPECT_EQ(Bytes(withAlpha.getData(), withAlpha.getData() + withAlpha.getDataLen()), pattern(4, 2));

    // Without the second argument, saving drops the alpha channel.
    ASSERT_TRUE(source.saveToFile(folder.file("without.png")));
    Image opaque;
    ASSERT_TRUE(opaque.initWithImageFile(folder.file("without.png")));
    EXPECT_FALSE(opaque.hasAlpha());
    const Bytes expected = pattern(4, 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each fourth byte is alpha and reads back as 255; the colour bytes must be unchanged, not
        // blended with the old alpha.
        EXPECT_EQ(opaque.getData()[i], i % 4 == 3 ? 255 : expected[i]) << "byte " << i;
    }
    // An image that holds no pixels cannot be saved.
    EXPECT_FALSE(Image().saveToFile(folder.file("empty.png")));
}

TEST(Image, CorruptInputIsRefused) {
    testsupport::TempDir folder;
    testsupport::LogCapture logs;
    const Bytes png = pngBytes(5, 3, folder);
    const Bytes jpeg = jpegBytes(16, 8);
    const Bytes webp = webpBytes(5, 3);
    auto firstPart = [](const Bytes& b, size_t n) {
        return Bytes(b.begin(), b.begin() + static_cast<long>(n));
    };
    Bytes flipped = png;
    // Inverts one byte in the middle, leaving the length and the signature intact.
    flipped[flipped.size() / 2] ^= 0xff;

    // The cuts at 8, 3 and 12 bytes leave just enough to recognise the format, with no image
    // behind it.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", Bytes()},
        {"html error page", Bytes({'<', 'h', 't', 'm', 'l', '>'})},
        {"png signature only", firstPart(png, 8)},
        {"png half", firstPart(png, png.size() / 2)},
        {"png damaged", flipped},
        {"jpeg header only", firstPart(jpeg, 3)},
        {"jpeg half", firstPart(jpeg, jpeg.size() / 2)},
        {"webp riff only", firstPart(webp, 12)},
        {"webp half", firstPart(webp, webp.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size()));
        // A refused image must not keep partly decoded pixels.
        EXPECT_EQ(image.getDataLen(), 0u);
    }
    EXPECT_FALSE(Image().initWithImageFile(folder.file("missing.png")));
}

TEST(Image, OversizedInputIsRefusedBeforeDecoding) {
    testsupport::TempDir folder;
    testsupport::LogCapture logs;
    const Bytes png = pngBytes(1, 1, folder);

    // Covers a large area, a single side one over the limit, and sides whose product is far beyond
    // 32 bits.
    const std::pair<uint32_t, uint32_t> sizes[] = {
        {5000, 5000}, {Image::kMaxSide + 1, 1}, {0x7fffffff, 0x7fffffff}};
    for (const auto& [width, height] : sizes) {
        const Bytes huge = withPngSize(png, width, height);
        Image image;
        EXPECT_FALSE(image.initWithImageData(huge.data(), huge.size())) << width << "x" << height;
    }
    EXPECT_TRUE(logs.contains("refused (limits"));

    // One byte over the limit, with a valid PNG at the front so that the content gives no reason
    // to refuse it.
    Bytes body(Image::kMaxEncodedBytes + 1, 0);
    std::copy(png.begin(), png.end(), body.begin());
    EXPECT_FALSE(Image().initWithImageData(body.data(), body.size()));
    EXPECT_TRUE(logs.contains("bytes of image data refused"));

    Image wide;
    // The buffer has the right size for one row, so only the width can be at fault; the next call
    // has 7 bytes where one pixel needs 4.
    EXPECT_FALSE(wide.initWithRGBAData(Bytes(4u * (Image::kMaxSide + 1)), Image::kMaxSide + 1, 1, false));
    EXPECT_FALSE(wide.initWithRGBAData(Bytes(7), 1, 1, false));
}

}  // namespace
