#pragma once

#include <functional>
#include <vector>

namespace engine {

class DrawBatch;

// Nested clipping with the stencil buffer: each level owns one stencil bit. Entering a level clears its
// bit, draws the level's stencil shapes into it (colour writes off, fragments under the alpha threshold
// dropped), and from then on content is drawn only where every open level lets it through: where its bit
// is set, or where it is clear for an inverted level. Levels beyond the stencil's bits clip nothing (logged
// once).
class StencilClip {
public:
    static constexpr int kLevels = 8;

    explicit StencilClip(DrawBatch& batch) : batch_(batch) {}

    // Starts a frame with no level open.
    void reset();
    // `drawStencil` puts the stencil's shapes into the batch. An alpha threshold of 1 or more keeps every
    // fragment of the stencil.
    void push(const std::function<void()>& drawStencil, bool inverted, float alphaThreshold);
    void pop();

private:
    void applyTest() const;

    DrawBatch& batch_;
    std::vector<bool> levels_;  // inverted, per open level
    int overflow_ = 0;
    bool overflowReported_ = false;
};

}  // namespace engine
