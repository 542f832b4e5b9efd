/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its uniforms.
 * All building happens in the constructor, which throws with the driver's log when a stage or the
 * link fails, so an object that exists owns a linked program. The setters look a location up by
 * name on each call and write to whichever program is current, so use() has to come before them.
 */
#include "app/render/ShaderProgram.h"

#include <GL/glew.h>

#include <stdexcept>
#include <vector>

namespace app {
namespace {

// The reported length counts the terminating zero and is 0 when there is no log. Keeping at least
// one zeroed char makes the result an empty string in that case.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.data();
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, "vertex");
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the finished vertex shader has to
        // be freed here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; GL keeps them until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log has to be read before the program is deleted, since it goes away with it.
        const std::string log = programLog(program_);
        glDeleteProgram(program_);
        throw std::runtime_error("shader program '" + name_ + "' failed to link: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

unsigned int ShaderProgram::compile(unsigned int type, const char* source, const char* stage) const {
    const GLuint shader = glCreateShader(type);
    // The null length array makes GL read up to the terminating zero, so the source must be
    // zero-terminated.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader program '" + name_ + "': " + stage +
                                 " shader failed to compile: " + log);
    }
    return shader;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::uniform(const char* uniformName) const {
    return glGetUniformLocation(program_, uniformName);
}

void ShaderProgram::setInt(const char* uniformName, int value) const {
    glUniform1i(uniform(uniformName), value);
}

void ShaderProgram::setFloat(const char* uniformName, float value) const {
    glUniform1f(uniform(uniformName), value);
}

void ShaderProgram::setVec2(const char* uniformName, float x, float y) const {
    glUniform2f(uniform(uniformName), x, y);
}

void ShaderProgram::setVec3(const char* uniformName, const float* xyz) const {
    glUniform3fv(uniform(uniformName), 1, xyz);
}

void ShaderProgram::setVec4(const char* uniformName, const float* xyzw) const {
    glUniform4fv(uniform(uniformName), 1, xyzw);
}

// GL_FALSE means no transpose: the 16 floats are read column by column.
void ShaderProgram::setMat4(const char* uniformName, const float* columnMajor) const {
    glUniformMatrix4fv(uniform(uniformName), 1, GL_FALSE, columnMajor);
}

}  // namespace app
