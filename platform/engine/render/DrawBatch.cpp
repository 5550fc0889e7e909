/*
 * Gathers triangles in one vertex list and sends them to OpenGL ES when the texture, blend
 * function or alpha threshold changes, or on flush. A frame starts with begin, which sets up state
 * the flushes rely on, and must end with flush, since begin drops what is still waiting. A GL
 * context must be current throughout, also for construction and destruction.
 */
#include "engine/render/DrawBatch.h"

#include <GLES2/gl2.h>

#include "engine/render/DrawProgram.h"

namespace engine {

DrawBatch::DrawBatch(const DrawProgram& program) : program_(program) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    whiteTexture_ = name;
    // Room for 4096 quads of six vertices; a larger batch makes the vector grow.
    vertices_.reserve(6 * 4096);
}

DrawBatch::~DrawBatch() {
    GLuint name = whiteTexture_;
    glDeleteTextures(1, &name);
}

void DrawBatch::begin(float frameWidth, float frameHeight) {
    vertices_.clear();
    drawCalls_ = 0;
    program_.use();
    program_.setFrameSize(frameWidth, frameHeight);
    program_.setAlphaThreshold(-1);
    glEnableVertexAttribArray(DrawProgram::kPosition);
    glEnableVertexAttribArray(DrawProgram::kTexCoord);
    glEnableVertexAttribArray(DrawProgram::kColor);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

void DrawBatch::addTriangles(unsigned int texture, const BlendFunc& blend, const DrawVertex* vertices,
                             std::size_t count) {
    if (count == 0) return;
    // The waiting vertices belong to the old texture and blend function, so they go out before
    // both are overwritten.
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void DrawBatch::addQuad(unsigned int texture, const BlendFunc& blend, const DrawVertex corners[4]) {
    // Splits the quad along the diagonal between corners 1 and 2, with both triangles winding the
    // same way.
    const DrawVertex triangles[6] = {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
    addTriangles(texture, blend, triangles, 6);
}

void DrawBatch::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : whiteTexture_);
    glBlendFunc(blend_.src, blend_.dst);
    // The attributes point into client memory, so they are set on each flush, as the vector may
    // have moved, and no array buffer may be bound.
    const char* base = reinterpret_cast<const char*>(vertices_.data());
    const GLsizei stride = sizeof(DrawVertex);
    glVertexAttribPointer(DrawProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(DrawVertex, x));
    glVertexAttribPointer(DrawProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(DrawVertex, u));
    glVertexAttribPointer(DrawProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(DrawVertex, color));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void DrawBatch::setAlphaThreshold(float threshold) {
    // Triangles already waiting were added under the old threshold and must be drawn with it.
    flush();
    program_.setAlphaThreshold(threshold);
}

}  // namespace engine
