#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace brickfall {

// The fields of one saved record, listed once and walked both ways: a writer reads each
// value out, a reader fills each one in. Every kind of record lists its fields through this.
class RecordFields {
public:
    virtual ~RecordFields() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    // Null in the file when there is none.
    virtual void Field(std::string_view name, std::optional<std::string>& value) = 0;
    // An object with the members x, y and z.
    virtual void Field(std::string_view name, glm::vec3& value) = 0;
    // An object of named numbers.
    virtual void Field(std::string_view name, std::map<std::string, float>& value) = 0;
};

}  // namespace brickfall
