#pragma once
// One linked GLSL program. Needs a current GL context for every call, including destruction.
#include <string>

namespace jobsite {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's message in the log.
    bool build(const char* vertexSource, const char* fragmentSource, const std::string& name);
    void use() const;
    // -1 when the program has no such (active) uniform.
    int uniform(const char* name) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

} // namespace jobsite
