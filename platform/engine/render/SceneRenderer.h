#pragma once

#include <cstddef>
#include <memory>

#include "engine/math/AffineTransform.h"

namespace engine {

class DrawBatch;
class DrawProgram;
class GLView;
class GlyphAtlas;
class Node;
class StencilClip;

// Draws a scene into the GL view's framebuffer with OpenGL ES 2: every visible node in draw order (the
// children of negative z-order, the node, the other children; equal z-orders in order of arrival), each
// with its transform, displayed colour and opacity and its blend function. Clipping nodes and clipping
// layouts cut their content with the stencil buffer. Made by the director once the view has a GL context
// and used on the GL thread with that context current.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool isReady() const;
    // Clears the frame and draws the scene (a null scene leaves the frame cleared).
    void render(Node* scene, const GLView& view);
    // GL draw calls of the last frame.
    std::size_t drawCalls() const;

private:
    void visit(Node* node, const AffineTransform& parentToFrame, bool drawHidden);
    void drawSelf(Node* node, const AffineTransform& toFrame);
    bool pushClip(Node* node, const AffineTransform& toFrame);

    std::unique_ptr<DrawProgram> program_;
    std::unique_ptr<DrawBatch> batch_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<StencilClip> clip_;
};

}  // namespace engine
