#pragma once

namespace engine {

// The one shader program every drawable uses: positions in frame pixels, a colour per vertex multiplied by
// a texture (a white one for plain colour), and an optional alpha threshold under which fragments are
// dropped (stencils with an alpha test). Compiled when the renderer starts; GL thread only.
class DrawProgram {
public:
    // Attribute locations, bound before linking.
    static constexpr unsigned int kPosition = 0;
    static constexpr unsigned int kTexCoord = 1;
    static constexpr unsigned int kColor = 2;

    DrawProgram();
    ~DrawProgram();
    DrawProgram(const DrawProgram&) = delete;
    DrawProgram& operator=(const DrawProgram&) = delete;

    bool isReady() const { return program_ != 0; }
    void use() const;
    // The frame in pixels, for the mapping to clip space.
    void setFrameSize(float width, float height) const;
    // Fragments with alpha at or below the threshold are dropped; a negative threshold keeps every one.
    void setAlphaThreshold(float threshold) const;

private:
    unsigned int program_ = 0;
    int frameSizeLocation_ = -1;
    int alphaThresholdLocation_ = -1;
    int textureLocation_ = -1;
};

}  // namespace engine
