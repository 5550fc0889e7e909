#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture: PNG, JPEG or WebP in, tightly packed 8-bit RGBA rows out (top row first), whatever the
// source layout. Corrupt, truncated or oversized input is refused with a log line; it never crashes.
// Reference-counted like every engine object; one may be made, filled and released on a worker thread.
class Image : public Ref {
public:
    Image() = default;

    enum class Format { PNG, JPG, WEBP, UNKNOWN };

    // Limits on untrusted input: the encoded size, each side, and the pixel count (64 MiB of RGBA).
    static constexpr size_t kMaxEncodedBytes = 32u * 1024 * 1024;
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxPixels = 16u * 1024 * 1024;

    static Format detectFormat(const unsigned char* data, size_t size);

    bool initWithImageData(const unsigned char* data, size_t size);
    bool initWithImageFile(const std::string& path);
    // Takes ownership of ready RGBA pixels; false when the buffer does not match the size.
    bool initWithRGBAData(std::vector<unsigned char> rgba, int width, int height, bool hasAlpha);

    // Writes a PNG file, atomically. With dropAlpha the file has three channels and no transparency.
    bool saveToFile(const std::string& path, bool dropAlpha = true) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Whether the source carried transparency (an alpha channel or a transparent colour).
    bool hasAlpha() const { return hasAlpha_; }
    Format getFileType() const { return format_; }
    const unsigned char* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }

    // Whether a picture of that size is within the limits above (logged when not).
    static bool acceptableSize(long long width, long long height, const char* source);

private:
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    Format format_ = Format::UNKNOWN;
};

}  // namespace engine
