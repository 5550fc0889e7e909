/*
 * Checks and stores a texture's size and path, and gives its GL name back through
 * releaseTextureName when the name is replaced or the texture is destroyed.
 */
#include "engine/draw/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/TextureUpload.h"

namespace engine {

Texture2D::~Texture2D() {
    releaseTextureName(glName_, glGeneration_);
}

void Texture2D::setGLName(unsigned int name, unsigned long generation) {
    // Storing the same name and generation again must not release them, or the texture would keep
    // a name already given up.
    if (name != glName_ || generation != glGeneration_) releaseTextureName(glName_, glGeneration_);
    glName_ = name;
    glGeneration_ = generation;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh, const std::string& path) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        engine::log("texture %s: invalid size %d x %d", path.c_str(), pixelsWide, pixelsHigh);
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    path_ = path;
    return true;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

}  // namespace engine
