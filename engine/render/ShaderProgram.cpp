/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program, which
 * build() swaps in only once linking has succeeded.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <vector>

namespace jobsite {
namespace {

GLuint compile(GLenum kind, const char* source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // GL reports length 0 when there is no log; the single zeroed char then keeps text.data()
        // a valid empty string.
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, text.data());
        logLine("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
                text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(const char* vertexSource, const char* fragmentSource,
                          const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so one build logs the errors of both;
    // glDeleteShader ignores the 0 of a failed one.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked here; they go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        logLine("Shader " + name + " (link): " + text);
        glDeleteProgram(p);
        return false;
    }
    // Reached only on success, so a failed rebuild leaves the old program usable. After a
    // successful one, uniform locations must be fetched again.
    if (program_) {
        glDeleteProgram(program_);
    }
    program_ = p;
    return true;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

int ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

} // namespace jobsite
