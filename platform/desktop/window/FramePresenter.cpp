/*
 * Copies a finished frame texture to the window's framebuffer with a small shader program. `start`
 * builds the program; `present` then blacks out the whole window, narrows the viewport to the
 * rectangle from `fitFrame` and draws one quad that fills it. While there is no program, `present`
 * does nothing. It leaves the window's framebuffer bound and the viewport changed, so the caller
 * has to bind its own target again.
 */
#include "desktop/window/FramePresenter.h"

#include <cmath>

#include "desktop/window/FrameFit.h"
#include "engine/base/Log.h"

namespace platform {
namespace {

constexpr GLuint kCorner = 0;

// The corners are already in clip space, so the quad fills the viewport. Halving and shifting them
// gives the texture coordinates: -1 becomes 0 and 1 becomes 1.
const char* const kVertexShader = R"(
attribute vec2 a_corner;
varying vec2 v_uv;
void main() {
    v_uv = a_corner * 0.5 + 0.5;
    gl_Position = vec4(a_corner, 0.0, 1.0);
})";

// Alpha is fixed at 1, so whatever alpha the scene left in its frame does not reach the window.
const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_frame;
void main() {
    gl_FragColor = vec4(texture2D(u_frame, v_uv).rgb, 1.0);
})";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        engine::log("window: the frame shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool FramePresenter::start() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        // A bound location takes effect only at linking, so this must come before `glLinkProgram`;
        // `present` feeds the corners by this index.
        glBindAttribLocation(program_, kCorner, "a_corner");
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            engine::log("window: the frame program does not link");
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program keeps its attached shaders until it is deleted itself, so they can be given
    // up here. This also covers the case where only one of the two compiled.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (program_) frameLocation_ = glGetUniformLocation(program_, "u_frame");
    return program_ != 0;
}

void FramePresenter::present(GLuint frameTexture, const engine::Size& frame, const engine::Size& window) {
    if (!program_) return;
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // State left on by the scene would spoil the copy: a scissor box limits `glClear` too, and a
    // stencil test could drop parts of the quad.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(std::lround(window.width)),
               static_cast<GLsizei>(std::lround(window.height)));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const engine::Rect shown = fitFrame(frame, window);
    const auto x = static_cast<GLint>(std::lround(shown.origin.x));
    const auto y = static_cast<GLint>(std::lround(shown.origin.y));
    // The size is the difference of the rounded edges, not a rounded width, which keeps the bars
    // even. In a window 41 wide, a frame shown 20.2 wide runs from 10.4 to 30.6: the edges round
    // to 10 and 31, leaving 10 on both sides.
    glViewport(x, y, static_cast<GLsizei>(std::lround(shown.getMaxX())) - x,
               static_cast<GLsizei>(std::lround(shown.getMaxY())) - y);
    glUseProgram(program_);
    glUniform1i(frameLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    // Shown at another size than it was drawn, the frame is sampled smoothly (the scene itself never
    // samples it).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The scene's drawing leaves its own attribute arrays on; only the corners are read here, and the
    // scene turns its arrays on again at the start of its next frame.
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
    // With a buffer bound, the pointer below would be taken as an offset into it instead of the
    // address of `corners`.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kCorner);
    glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(kCorner);
}

void FramePresenter::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace platform
