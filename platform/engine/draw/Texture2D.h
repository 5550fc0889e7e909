#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

// A picture for the GPU: its size in pixels (one pixel is one point) and the file it came from. The
// pixels are decoded and uploaded by the renderer the first time the texture is drawn, once per GL
// context; headless, nothing is ever uploaded.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // A texture of the given pixel size; false (and a log line) for a size that is not positive.
    bool initWithSize(int pixelsWide, int pixelsHigh, const std::string& path = std::string());

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const;
    // Full path of the file the texture was made from; empty for textures made in memory.
    const std::string& getPath() const { return path_; }

    // The uploaded copy: a GL texture name and the renderer generation it belongs to (0, 0 before the
    // first upload). Kept by the renderer's texture upload.
    unsigned int getGLName() const { return glName_; }
    unsigned long getGLGeneration() const { return glGeneration_; }
    void setGLName(unsigned int name, unsigned long generation);

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string path_;
    unsigned int glName_ = 0;
    unsigned long glGeneration_ = 0;
};

}  // namespace engine
