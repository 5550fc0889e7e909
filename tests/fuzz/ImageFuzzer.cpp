// libFuzzer target of the image decoders (PNG, JPEG, WebP, chosen by the bytes' signature): a decoded
// picture holds exactly width x height RGBA pixels within the limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/image/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        const long long pixels = static_cast<long long>(image.getWidth()) * image.getHeight();
        if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getWidth() > engine::Image::kMaxSide ||
            image.getHeight() > engine::Image::kMaxSide || pixels > static_cast<long long>(engine::Image::kMaxPixels) ||
            image.getDataLen() != static_cast<std::size_t>(pixels) * 4)
            std::abort();
    }
    return 0;
}
