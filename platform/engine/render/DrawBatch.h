#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"

namespace engine {

class DrawProgram;

// A corner of a drawn triangle: its place in frame pixels, its texture coordinate and its colour.
struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

// Collects triangles that share a texture and a blend function and hands them to GL in one call; a change
// of either, of the alpha threshold or of the stencil state (the caller flushes first) starts a new call.
class DrawBatch {
public:
    explicit DrawBatch(const DrawProgram& program);
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Starts a frame of that many pixels.
    void begin(float frameWidth, float frameHeight);
    // Triangles of three vertices each; texture 0 draws plain colour.
    void addTriangles(unsigned int texture, const BlendFunc& blend, const DrawVertex* vertices,
                      std::size_t count);
    // A quad from its corners in the order bottom-left, bottom-right, top-left, top-right.
    void addQuad(unsigned int texture, const BlendFunc& blend, const DrawVertex corners[4]);
    void flush();
    void setAlphaThreshold(float threshold);
    std::size_t drawCalls() const { return drawCalls_; }

private:
    const DrawProgram& program_;
    unsigned int whiteTexture_ = 0;
    std::vector<DrawVertex> vertices_;
    unsigned int texture_ = 0;
    BlendFunc blend_;
    std::size_t drawCalls_ = 0;
};

}  // namespace engine
