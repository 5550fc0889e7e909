/*
 * Keeps a stack of clip levels, each backed by one stencil bit. push and pop flush the batch
 * before changing GL state, so that quads gathered earlier are drawn under the test they were
 * meant for. push fills the new level's bit, then applyTest sets up a read-only test over all open
 * levels.
 */
#include "engine/render/StencilClip.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/DrawBatch.h"

namespace engine {

void StencilClip::reset() {
    levels_.clear();
    overflow_ = 0;
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the stencil mask, and applyTest leaves it at 0; opening it lets a later clear
    // reach all the bits.
    glStencilMask(0xFF);
}

void StencilClip::applyTest() const {
    if (levels_.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // With a normal outer level and an inverted inner one, the mask is 3 and the expected value 1:
    // bit 0 must be set and bit 1 clear.
    GLuint mask = 0;
    GLint expected = 0;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        mask |= 1u << i;
        if (!levels_[i]) expected |= 1 << i;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, expected, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilClip::push(const std::function<void()>& drawStencil, bool inverted, float alphaThreshold) {
    batch_.flush();
    if (static_cast<int>(levels_.size()) >= kLevels) {
        if (!overflowReported_) log("renderer: clipping nested deeper than %d levels is not clipped", kLevels);
        overflowReported_ = true;
        ++overflow_;
        return;
    }
    const GLuint bit = 1u << levels_.size();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    // The mask set above limits the clear to this level's bit, so the outer levels keep their
    // shapes.
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (alphaThreshold < 1) batch_.setAlphaThreshold(alphaThreshold);
    drawStencil();
    batch_.flush();
    if (alphaThreshold < 1) batch_.setAlphaThreshold(-1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    levels_.push_back(inverted);
    applyTest();
}

void StencilClip::pop() {
    batch_.flush();
    // Levels past the limit are the innermost, so their pops come first and must not remove a real
    // level.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (!levels_.empty()) levels_.pop_back();
    applyTest();
}

}  // namespace engine
