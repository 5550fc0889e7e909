/*
 * Decodes a JPEG from memory into RGBA with libjpeg, whose fatal errors leave through longjmp
 * instead of a return value. decodeJpeg installs the callbacks and owns the decoder; decodeInto
 * sets the jump target before its first library call and does the work. Success, refusal and jump
 * all come back to decodeJpeg, which destroys the decoder once and empties the output on failure.
 */
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/ImageCodecs.h"

namespace engine {
namespace {

// base must stay the first member: libjpeg hands the callbacks a pointer to it, which they cast to
// ErrorManager.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    bool truncated;
};

void logMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    log("Image: JPEG: %s", text);
}

[[noreturn]] void onError(j_common_ptr info) {
    logMessage(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace output
    // When a memory source runs out, libjpeg only warns and supplies an end marker of its own, so
    // decoding would seem to succeed; this flag turns it into a failure.
    if (info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
    logMessage(info);
}

// Everything that outlives a longjmp lives in `out` or `decoder`, which the caller owns: this frame holds
// no object with a destructor.
bool decodeInto(jpeg_decompress_struct& decoder, ErrorManager& errors, const unsigned char* data, size_t size,
                DecodedPixels& out) {
    if (setjmp(errors.escape)) return false;
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK) return false;
    if (!Image::acceptableSize(decoder.image_width, decoder.image_height, "JPEG")) return false;
    // Set after the header is read, since that step fills in the defaults, and before
    // decompression starts, which fixes the output layout.
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    out.width = static_cast<int>(decoder.output_width);
    out.height = static_cast<int>(decoder.output_height);
    out.hasAlpha = false;
    const size_t stride = static_cast<size_t>(out.width) * 4;
    out.rgba.assign(stride * static_cast<size_t>(out.height), 0);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = out.rgba.data() + stride * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    // Tested after finishing, because that step reads on to the end marker and can still find the
    // data cut short.
    return !errors.truncated;
}

}  // namespace

bool decodeJpeg(const unsigned char* data, size_t size, DecodedPixels& out) {
    jpeg_decompress_struct decoder;
    ErrorManager errors;
    decoder.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.truncated = false;
    const bool ok = decodeInto(decoder, errors, data, size, out);
    jpeg_destroy_decompress(&decoder);
    if (!ok) {
        if (errors.truncated) log("Image: JPEG data ends early");
        out = DecodedPixels();
    }
    return ok;
}

}  // namespace engine
