#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace brickfall {

// A linked GLSL program with its uniforms looked up once by name.
class ShaderProgram {
public:
    // Null, with the compiler's log in `error`, when a stage does not build.
    static std::unique_ptr<ShaderProgram> Create(const char* name, const char* vertexSource,
                                                 const char* fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    void Set(const char* uniform, const glm::mat4& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);

private:
    explicit ShaderProgram(unsigned program) : _program(program) {}
    int Location(const char* uniform);

    unsigned _program;
    std::map<std::string, int, std::less<>> _locations;
};

}  // namespace brickfall
