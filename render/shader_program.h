#pragma once
// One linked pair of shaders, the version line put in front of both.

#include <string>

#include "render/gl_api.h"

namespace render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Empty on success; otherwise the compiler's or linker's message, named.
    std::string Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace render
