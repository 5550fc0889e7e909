/*
 * Converts between PNG bytes and packed RGBA pixels with libpng's simplified png_image interface.
 * Reading takes the header first, so the dimensions are checked before the pixel buffer is
 * allocated; writing can strip the alpha channel beforehand.
 */
#include <png.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/ImageCodecs.h"

namespace engine {

bool decodePng(const unsigned char* data, size_t size, DecodedPixels& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        log("Image: bad PNG header: %s", image.message);
        return false;
    }
    if (!Image::acceptableSize(image.width, image.height, "PNG")) {
        png_image_free(&image);
        return false;
    }
    // Has to be read before the next line replaces the source format with the wanted one.
    // PNG_IMAGE_SIZE below depends on that new format and counts four bytes per pixel.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows. No background colour is needed because the
    // alpha channel is kept.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        log("Image: corrupt PNG: %s", image.message);
        png_image_free(&image);
        out = DecodedPixels();
        return false;
    }
    return true;
}

std::string encodePng(const unsigned char* rgba, int width, int height, bool withAlpha) {
    std::vector<unsigned char> rgb;
    const unsigned char* pixels = rgba;
    if (!withAlpha) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        rgb.resize(count * 3);
        // Copies three of every four bytes: for i = 2, source bytes 8 to 10 go to 6 to 8 and the
        // alpha at 11 is skipped.
        for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        pixels = rgb.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size; the second call writes the bytes
    // and updates size to the count written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        log("Image: cannot encode PNG: %s", image.message);
        return std::string();
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr)) {
        log("Image: cannot encode PNG: %s", image.message);
        return std::string();
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace engine
