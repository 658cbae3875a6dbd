/*
 * Builds a GL program from two sources and sets its uniforms by name. Create compiles both stages,
 * links them and returns an owner whose destructor deletes the program, or null with the log in
 * error. The calls need a current GL context, and Set writes to the program in use, so Use comes
 * first.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlApi.h"

namespace brickfall {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one character, since the reported length can be 0 when there is no log.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    // Going through c_str() cuts the text at the terminator GL wrote.
    return log.c_str();
}

// Returns 0 on failure, which Create takes as its sign to stop; the log is read before the shader
// is deleted.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const char* name, const char* vertexSource,
                                                     const char* fragmentSource,
                                                     std::string& error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!fragment) {
        // vertex may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        error = std::string("shader '") + name + "' does not compile: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("shader '") + name + "' does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* uniform) {
    const auto found = _locations.find(uniform);
    if (found != _locations.end()) {
        return found->second;
    }
    // An inactive or unknown name gives -1, which is remembered too; glUniform calls ignore that
    // location.
    const int location = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
    // GL_FALSE because glm matrices are already stored column by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec4& value) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}

}  // namespace brickfall
