#pragma once

#include <string>

namespace app {

// A linked GL program built from one vertex and one fragment shader.
// Needs a current GL context; construction throws std::runtime_error with the compiler log.
class ShaderProgram {
  public:
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    // -1 when the uniform does not exist or was optimised away; setters ignore -1.
    int uniform(const char* uniformName) const;
    void setInt(const char* uniformName, int value) const;
    void setFloat(const char* uniformName, float value) const;
    void setVec2(const char* uniformName, float x, float y) const;
    void setVec3(const char* uniformName, const float* xyz) const;
    void setVec4(const char* uniformName, const float* xyzw) const;
    void setMat4(const char* uniformName, const float* columnMajor) const;

    unsigned int id() const { return program_; }
    const std::string& name() const { return name_; }

  private:
    unsigned int compile(unsigned int type, const char* source, const char* stage) const;

    std::string name_;
    unsigned int program_ = 0;
};

}  // namespace app
