#pragma once

#include <epoxy/gl.h>

namespace bw::gles {

// A linked GLSL program. Reads as false when compiling or linking failed (the reason logged).
class Program {
public:
    Program() = default;
    Program(const char* vertexSource, const char* fragmentSource, const char* name);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    explicit operator bool() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace bw::gles
