/*
 * Builds the GL program from two embedded shader sources and writes its uniforms. The constructor
 * compiles both stages, fixes the attribute slots, links, and stores the program and its uniform
 * locations only when every step succeeded; otherwise program_ stays 0 and isReady() is false. The
 * setters write to whichever program is current in GL, so use() has to come before setFrameSize()
 * and setAlphaThreshold().
 */
#include "engine/render/DrawProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Pixel 0 maps to -1 and the frame size to 1, so the origin is the bottom left corner: x = 200 in
// a frame 800 wide gives 200 / 800 * 2 - 1 = -0.5.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_frameSize;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position / u_frameSize * 2.0 - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The comparison includes equality, so a threshold of 0 still drops fully transparent fragments.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// True when the shader compiled (or the program linked); otherwise logs GL's reason and deletes it.
template <class GetStatus, class GetLog, class Delete>
bool succeeded(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove,
               const char* what) {
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok == GL_TRUE) return true;
    // Zeroed, with one byte held back below, so the text is terminated even if GL writes nothing.
    char message[512] = {0};
    getLog(object, sizeof message - 1, nullptr, message);
    log("renderer: %s: %s", what, message);
    remove(object);
    return false;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                     "shader does not compile")
               ? shader
               : 0;
}

}  // namespace

DrawProgram::DrawProgram() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // One stage may have compiled alone; the failed one is 0 and already deleted by
        // succeeded().
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bound locations take effect only at the next link, so these calls must precede
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                   "shader program does not link"))
        return;
    program_ = program;
    frameSizeLocation_ = glGetUniformLocation(program, "u_frameSize");
    alphaThresholdLocation_ = glGetUniformLocation(program, "u_alphaThreshold");
    textureLocation_ = glGetUniformLocation(program, "u_texture");
}

DrawProgram::~DrawProgram() {
    if (program_) glDeleteProgram(program_);
}

void DrawProgram::use() const {
    glUseProgram(program_);
    // glUniform1i acts on the current program, hence after glUseProgram; the sampler reads texture
    // unit 0.
    glUniform1i(textureLocation_, 0);
}

void DrawProgram::setFrameSize(float width, float height) const {
    glUniform2f(frameSizeLocation_, width, height);
}

void DrawProgram::setAlphaThreshold(float threshold) const {
    glUniform1f(alphaThresholdLocation_, threshold);
}

}  // namespace engine
