#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

// A picture the GPU would hold. Headless, it keeps what layout depends on: its size in pixels (one pixel
// is one point) and the file it came from.
class Texture2D : public Ref {
public:
    Texture2D() = default;

    // A texture of the given pixel size; false (and a log line) for a size that is not positive.
    bool initWithSize(int pixelsWide, int pixelsHigh, const std::string& path = std::string());

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const;
    // Full path of the file the texture was made from; empty for textures made in memory.
    const std::string& getPath() const { return path_; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string path_;
};

}  // namespace engine
