/*
 * Creates GL textures from image files on first use and ties each name to a generation number. A
 * texture remembers the generation it was handled in, so starting a new one makes the stored names
 * stale without visiting the textures. While the live generation is 0, lookups give 0 and releases
 * do nothing.
 */
#include "engine/render/TextureUpload.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/draw/Texture2D.h"
#include "engine/image/Image.h"

namespace engine {
namespace {

// Counts up and is not reset when a generation ends, so a number kept by a texture does not match
// a later generation.
unsigned long lastGeneration = 0;
unsigned long liveGeneration = 0;

// Marks a texture whose file could not be uploaded in this generation, so it is tried once.
constexpr unsigned int kNoPixels = 0;

}  // namespace

unsigned long beginRenderGeneration() {
    liveGeneration = ++lastGeneration;
    return liveGeneration;
}

void endRenderGeneration() {
    liveGeneration = 0;
}

unsigned int uploadedTextureName(Texture2D& texture) {
    if (liveGeneration == 0) return 0;
    if (texture.getGLGeneration() == liveGeneration) return texture.getGLName();
    // Recorded before the work starts, so that after an empty path or a failed decode the next
    // call returns 0 from the check above instead of reading the file on every frame.
    texture.setGLName(kNoPixels, liveGeneration);
    if (texture.getPath().empty()) return 0;
    Image* image = new Image();
    const bool decoded = image->initWithImageFile(texture.getPath());
    if (!decoded) {
        log("renderer: texture %s cannot be decoded, drawn as nothing", texture.getPath().c_str());
        image->release();
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 needs edge clamping, and a minifying filter without mipmaps, to sample textures
    // whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->getWidth(), image->getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->getData());
    image->release();
    texture.setGLName(name, liveGeneration);
    return name;
}

void releaseTextureName(unsigned int name, unsigned long generation) {
    // In a new context the same number may name a different texture, so a name from an older
    // generation is left alone.
    if (name != 0 && generation != 0 && generation == liveGeneration) {
        GLuint doomed = name;
        glDeleteTextures(1, &doomed);
    }
}

}  // namespace engine
