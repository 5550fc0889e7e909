/*
 * Walks the scene tree and turns it into batched GL draws. render() resets GL state, clears the
 * frame, prepares the atlas, batch and clip, visits the root and flushes what is still queued.
 * visit() carries the transform down and draws in painter's order: background, children with
 * negative z, the node, then the other children. Clips nest with the tree, and a clipping node's
 * stencil is drawn through the same visit().
 */
#include "engine/render/SceneRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/DrawProgram.h"
#include "engine/render/Drawables.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/StencilClip.h"
#include "engine/render/TextureUpload.h"
#include "engine/ui/Layout.h"
#include "engine/view/GLView.h"

namespace engine {

// The batch takes the program and the clip takes the batch, so the members must be declared in
// this order; C++ initialises them by declaration, not by this list.
SceneRenderer::SceneRenderer()
    : program_(std::make_unique<DrawProgram>()),
      batch_(std::make_unique<DrawBatch>(*program_)),
      glyphs_(std::make_unique<GlyphAtlas>()),
      clip_(std::make_unique<StencilClip>(*batch_)) {
    beginRenderGeneration();
}

SceneRenderer::~SceneRenderer() {
    endRenderGeneration();
}

bool SceneRenderer::isReady() const {
    return program_->isReady();
}

std::size_t SceneRenderer::drawCalls() const {
    return batch_->drawCalls();
}

void SceneRenderer::render(Node* scene, const GLView& view) {
    const Size& frame = view.getFrameSize();
    const GLsizei width = static_cast<GLsizei>(std::lround(frame.width));
    const GLsizei height = static_cast<GLsizei>(std::lround(frame.height));
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test and the colour and stencil masks, so leftover settings could
    // keep parts of the previous frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Comes after the clear, so without a scene or a working program the frame is plain black.
    if (!scene || !isReady()) return;
    // Must run before any glyph is queued, as it may delete the atlas textures.
    glyphs_->startFrame();
    batch_->begin(static_cast<float>(width), static_cast<float>(height));
    clip_->reset();
    // Design units to frame pixels.
    AffineTransform toFrame;
    toFrame.a = view.getScaleX();
    toFrame.d = view.getScaleY();
    visit(scene, toFrame, false);
    batch_->flush();
    clip_->reset();
}

void SceneRenderer::visit(Node* node, const AffineTransform& parentToFrame, bool drawHidden) {
    // drawHidden lets a stencil node be drawn although it is invisible. It is not passed on, so
    // hidden children of a stencil stay hidden.
    if (!node->isVisible() && !drawHidden) return;
    const AffineTransform toFrame = parentToFrame * node->getNodeToParentTransform();
    // Pushed before the background, so that a clipping layout's background is clipped as well.
    const bool clipped = pushClip(node, toFrame);
    if (auto* layout = dynamic_cast<ui::Layout*>(node)) {
        drawLayoutBackground(DrawContext{*batch_, *glyphs_, toFrame}, *layout);
    }
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z order: the loop stops at the first one at 0 or
    // above, and the later loop continues from the same index.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        visit(children.at(i), toFrame, false);
    }
    drawSelf(node, toFrame);
    for (; i < children.size(); ++i) visit(children.at(i), toFrame, false);
    if (clipped) clip_->pop();
}

// Returns true exactly when a clip was pushed, which visit() must then pop after the children.
bool SceneRenderer::pushClip(Node* node, const AffineTransform& toFrame) {
    if (auto* clipping = dynamic_cast<ClippingNode*>(node)) {
        Node* stencil = clipping->getStencil();
        if (!stencil) {
            // Nothing to show through: a plain clipping node hides everything, an inverted one nothing.
            if (clipping->isInverted()) return false;
            clip_->push([] {}, false, 1);
            return true;
        }
        // The stencil is placed like a child, in the clipping node's space. The lambda captures
        // locals by reference, so it may run only during this call.
        clip_->push([&] { visit(stencil, toFrame, true); }, clipping->isInverted(),
                    clipping->getAlphaThreshold());
        return true;
    }
    auto* layout = dynamic_cast<ui::Layout*>(node);
    if (!layout || !layout->isClippingEnabled()) return false;
    const Rect box(Vec2::ZERO, layout->getContentSize());
    clip_->push(
        [&] {
            // The box passes through the node's transform, so the clip follows a scaled or rotated
            // layout.
            DrawContext{*batch_, *glyphs_, toFrame}.fillRect(box, Color4B::WHITE,
                                                             BlendFunc::ALPHA_NON_PREMULTIPLIED);
        },
        false, 1);
    return true;
}

void SceneRenderer::drawSelf(Node* node, const AffineTransform& toFrame) {
    const DrawContext context{*batch_, *glyphs_, toFrame};
    // The first matching type wins, so a class derived from one of these is drawn as its base.
    // Other nodes draw nothing here and only place their children.
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        drawSprite(context, *sprite);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        drawLabel(context, *label);
    } else if (auto* sliced = dynamic_cast<Scale9Sprite*>(node)) {
        drawScale9Sprite(context, *sliced);
    } else if (auto* shapes = dynamic_cast<DrawNode*>(node)) {
        drawShapes(context, *shapes);
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        drawProgressTimer(context, *timer);
    }
}

}  // namespace engine
