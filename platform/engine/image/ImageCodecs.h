#pragma once

// Internal to Image: one decoder per format, each refusing pictures outside Image's limits.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct DecodedPixels {
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, top row first
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

bool decodePng(const unsigned char* data, size_t size, DecodedPixels& out);
bool decodeJpeg(const unsigned char* data, size_t size, DecodedPixels& out);
bool decodeWebp(const unsigned char* data, size_t size, DecodedPixels& out);

// PNG bytes of RGBA pixels, with or without the alpha channel; empty on failure.
std::string encodePng(const unsigned char* rgba, int width, int height, bool withAlpha);

}  // namespace engine
