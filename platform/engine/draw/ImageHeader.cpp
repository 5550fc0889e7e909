/*
 * Recognises an image format by its leading bytes and hands over to a reader for that format,
 * which finds the width and height without decoding pixels. The readers share a byte view whose
 * number helpers do no bounds checks, so each range is tested with `has` before it is read. Every
 * result goes through `accept`, which writes the output only for sizes from 1 to kMaxDimension.
 */
#include "engine/draw/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxDimension = 1 << 16;

class Bytes {
public:
    explicit Bytes(const std::string& data) : data_(data) {}
    bool has(std::size_t pos, std::size_t count) const {
        // Subtracting from the size, after checking the position, avoids the overflow that `pos +
        // count` could hit.
        return pos <= data_.size() && count <= data_.size() - pos;
    }
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed.
    std::uint32_t at(std::size_t pos) const { return static_cast<unsigned char>(data_[pos]); }
    std::uint32_t be16(std::size_t pos) const { return (at(pos) << 8) | at(pos + 1); }
    std::uint32_t be32(std::size_t pos) const { return (be16(pos) << 16) | be16(pos + 2); }
    std::uint32_t le16(std::size_t pos) const { return at(pos) | (at(pos + 1) << 8); }
    std::uint32_t le24(std::size_t pos) const { return le16(pos) | (at(pos + 2) << 16); }
    bool matches(std::size_t pos, const char* text) const {
        const std::size_t n = std::strlen(text);
        return has(pos, n) && data_.compare(pos, n, text) == 0;
    }

private:
    // Only a reference is held, so the string must outlive this view.
    const std::string& data_;
};

bool accept(std::uint32_t width, std::uint32_t height, ImageDimensions& out) {
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

bool readPng(const Bytes& b, ImageDimensions& out) {
    // 24 bytes cover the 8-byte signature, the chunk length and type, and the two 4-byte
    // dimensions.
    if (!b.has(0, 24) || !b.matches(1, "PNG") || !b.matches(12, "IHDR")) return false;
    return accept(b.be32(16), b.be32(20), out);
}

bool readJpeg(const Bytes& b, ImageDimensions& out) {
    // Starts after the two-byte start marker and walks from segment to segment until a frame
    // header turns up.
    std::size_t pos = 2;
    while (b.has(pos, 4)) {
        if (b.at(pos) != 0xFF) return false;
        const std::uint32_t marker = b.at(pos + 1);
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone, with no length field to skip.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const std::uint32_t length = b.be16(pos + 2);
        if (length < 2) return false;
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (!b.has(pos + 4, 5)) return false;
            // The frame header holds a precision byte, then the height, then the width.
            return accept(b.be16(pos + 7), b.be16(pos + 5), out);
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        pos += 2 + length;
    }
    return false;
}

bool readWebp(const Bytes& b, ImageDimensions& out) {
    if (!b.matches(0, "RIFF") || !b.matches(8, "WEBP") || !b.has(12, 8)) return false;
    if (b.matches(12, "VP8 ")) {
        if (!b.has(26, 4)) return false;
        // The low 14 bits are the size; the top two hold a scaling hint.
        return accept(b.le16(26) & 0x3FFF, b.le16(28) & 0x3FFF, out);
    }
    if (b.matches(12, "VP8L")) {
        if (!b.has(20, 5) || b.at(20) != 0x2F) return false;
        const std::uint32_t bits = b.at(21) | (b.at(22) << 8) | (b.at(23) << 16) | (b.at(24) << 24);
        // Both sizes are packed as 14-bit values, each stored one less than the real size.
        return accept((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, out);
    }
    if (b.matches(12, "VP8X")) {
        if (!b.has(24, 6)) return false;
        return accept(b.le24(24) + 1, b.le24(27) + 1, out);
    }
    return false;
}

}  // namespace

bool readImageDimensions(const std::string& bytes, ImageDimensions& out) {
    const Bytes b(bytes);
    if (b.has(0, 8) && b.at(0) == 0x89 && b.matches(1, "PNG")) return readPng(b, out);
    if (b.has(0, 3) && b.at(0) == 0xFF && b.at(1) == 0xD8) return readJpeg(b, out);
    if (b.matches(0, "RIFF")) return readWebp(b, out);
    return false;
}

}  // namespace engine
