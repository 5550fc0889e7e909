/*
 * Makes encoded pictures in memory for tests. PNG and WebP start from the same generated RGBA
 * pattern, while JPEG, which has no alpha, gets one flat colour. PNG goes through the engine and a
 * file on disk; the other two call their libraries directly and copy the result out of a buffer
 * the library allocated.
 */
#include "ImageBytes.h"

#include <jpeglib.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/image/Image.h"

namespace testsupport {

using Bytes = std::vector<unsigned char>;

Bytes pattern(int width, int height) {
    Bytes rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256, so wide pictures repeat values: red is 240 at x = 6 and
            // 24 at x = 7 (280 - 256).
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 60),
                         static_cast<unsigned char>(200 - x * 10), static_cast<unsigned char>(255 - x * 50)});
        }
    }
    return rgba;
}

Bytes pngBytes(int width, int height, const std::string& path) {
    engine::Image image;
    if (!image.initWithRGBAData(pattern(width, height), width, height, true) || !image.saveToFile(path, false))
        return {};
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes jpegBytes(int width, int height) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // The standard error manager ends the process on a fatal error, so no return codes are checked
    // below.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    Bytes row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = 200, row[x * 3 + 1] = 40, row[x * 3 + 2] = 90;
    }
    // The same row is written for each scanline; the library advances next_scanline itself.
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // The buffer and size are final only after jpeg_finish_compress. Destroying the encoder does
    // not free the buffer, so it is copied and then freed here.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

Bytes webpBytes(int width, int height) {
    const Bytes rgba = pattern(width, height);
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    Bytes bytes(output, output + size);
    WebPFree(output);
    return bytes;
}

}  // namespace testsupport
