#pragma once
// Small encoded pictures for tests: PNG, JPEG and WebP made by the real encoders.

#include <string>
#include <vector>

namespace testsupport {

// A small picture with distinct colours and partial transparency, as tightly packed RGBA rows.
std::vector<unsigned char> pattern(int width, int height);
// The pattern saved as PNG through the engine (written to `path`, then read back); empty on failure.
std::vector<unsigned char> pngBytes(int width, int height, const std::string& path);
// A flat-coloured JPEG at quality 95.
std::vector<unsigned char> jpegBytes(int width, int height);
// The pattern as lossless WebP.
std::vector<unsigned char> webpBytes(int width, int height);

}  // namespace testsupport
