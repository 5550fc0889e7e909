#pragma once

#include <string>

namespace engine {

struct ImageDimensions {
    int width = 0;
    int height = 0;
};

// Pixel size of a PNG (IHDR), JPEG (first SOF marker) or WebP (VP8, VP8L or VP8X chunk) image, read from
// its header bytes alone. False when the bytes are none of these or the header is cut short.
bool readImageDimensions(const std::string& bytes, ImageDimensions& out);

}  // namespace engine
