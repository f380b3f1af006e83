/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. A failure
 * is logged and leaves the id at 0, which callers test for instead of catching an exception.
 * Building, moving onto a live program and destroying one all call GL, so they need a current
 * context.
 */
#include "engine/render/internal/gles_program.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/platform/base/log.h"

namespace bw::gles {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log, so the buffer
    // keeps at least one byte.
    std::string text(size_t(std::max(length, 1)), '\0');
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, text.data());
    return text;
}

GLuint compile(GLenum stage, const char* source, const char* name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    Log::error(std::string("Shader \"") + name + "\" (" +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource, const char* name) {
    // Both stages compile before either is checked, so one run logs the errors of both.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::error(std::string("Shader \"") + name + "\" does not link: " + infoLog(id_, true));
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // Right after a successful link too: GL keeps an attached shader alive until the program goes.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Program& Program::operator=(Program&& other) noexcept {
    // Without this test a self-move would delete the very program it has to keep.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

}  // namespace bw::gles
