/*
 * Decodes a WebP picture from memory into packed RGBA with libwebp, reading the header first so
 * that an oversized picture is refused before its pixels are allocated.
 */
#include <webp/decode.h>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/ImageCodecs.h"

namespace engine {

bool decodeWebp(const unsigned char* data, size_t size, DecodedPixels& out) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK) {
        log("Image: bad WebP header");
        return false;
    }
    if (!Image::acceptableSize(features.width, features.height, "WebP")) return false;
    out.width = features.width;
    out.height = features.height;
    out.hasAlpha = features.has_alpha != 0;
    const size_t stride = static_cast<size_t>(out.width) * 4;
    out.rgba.assign(stride * static_cast<size_t>(out.height), 0);
    // Passing the buffer length lets libwebp refuse to write past it; a null result means failure,
    // and the partly filled output is discarded.
    if (!WebPDecodeRGBAInto(data, size, out.rgba.data(), out.rgba.size(), static_cast<int>(stride))) {
        log("Image: corrupt WebP");
        out = DecodedPixels();
        return false;
    }
    return true;
}

}  // namespace engine
