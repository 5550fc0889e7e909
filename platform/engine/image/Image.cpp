/*
 * Fills an Image from encoded bytes, a file or ready RGBA pixels, and writes it back as PNG. A
 * file is read whole and passed on as bytes; bytes are recognised by their leading signature, not
 * by a file name, and sent to the matching decoder. The size limits are applied to the encoded
 * data here and to the dimensions through acceptableSize, which the decoders call as well. The
 * members change only after every check has passed, so a failed load keeps the previous picture.
 */
#include "engine/image/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/image/ImageCodecs.h"

namespace engine {

// Each length test comes before the bytes it guards are read. A WebP file has RIFF at bytes 0 to 3
// and WEBP at bytes 8 to 11, hence the minimum of 12.
Image::Format Image::detectFormat(const unsigned char* data, size_t size) {
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data == nullptr) return Format::UNKNOWN;
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return Format::PNG;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::JPG;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0) {
        return Format::WEBP;
    }
    return Format::UNKNOWN;
}

bool Image::acceptableSize(long long width, long long height, const char* source) {
    // The sides are checked first, which bounds the product by 8192 * 8192 and rules out overflow.
    // 8192 x 2048 is exactly 16777216 pixels and passes; 8192 x 4096 has legal sides but too many
    // pixels.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) > kMaxPixels) {
        log("Image: %s of %lld x %lld pixels refused (limits: %d per side, %zu pixels)", source, width,
            height, kMaxSide, kMaxPixels);
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t size) {
    if (data == nullptr || size == 0) {
        log("Image: no data");
        return false;
    }
    if (size > kMaxEncodedBytes) {
        log("Image: %zu bytes of image data refused (limit %zu)", size, kMaxEncodedBytes);
        return false;
    }
    const Format format = detectFormat(data, size);
    // Decoders write into this local, which is moved into the members only on success.
    DecodedPixels decoded;
    bool ok = false;
    switch (format) {
        case Format::PNG:
            ok = decodePng(data, size, decoded);
            break;
        case Format::JPG:
            ok = decodeJpeg(data, size, decoded);
            break;
        case Format::WEBP:
            ok = decodeWebp(data, size, decoded);
            break;
        case Format::UNKNOWN:
            log("Image: unknown image format");
            break;
    }
    if (!ok) return false;
    pixels_ = std::move(decoded.rgba);
    width_ = decoded.width;
    height_ = decoded.height;
    hasAlpha_ = decoded.hasAlpha;
    format_ = format;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    // Opened at the end so that tellg gives the size before any buffer is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        log("Image: cannot open %s", path.c_str());
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxEncodedBytes) {
        log("Image: %s is too large (limit %zu bytes)", path.c_str(), kMaxEncodedBytes);
        return false;
    }
    in.seekg(0);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithRGBAData(std::vector<unsigned char> rgba, int width, int height, bool hasAlpha) {
    if (!acceptableSize(width, height, "RGBA data")) return false;
    // A 2 x 3 picture needs 24 bytes. Negative sides were ruled out above, so the casts keep their
    // values.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Image: %zu bytes do not make %d x %d RGBA pixels", rgba.size(), width, height);
        return false;
    }
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    format_ = Format::UNKNOWN;
    return true;
}

bool Image::saveToFile(const std::string& path, bool dropAlpha) const {
    if (pixels_.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    const std::string png = encodePng(pixels_.data(), width_, height_, !dropAlpha);
    // An empty result means that encoding failed, and then the target file is not touched.
    return !png.empty() && writeFileAtomically(path, png);
}

}  // namespace engine
