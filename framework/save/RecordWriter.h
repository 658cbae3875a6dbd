#pragma once

#include <nlohmann/json.hpp>

#include "framework/save/RecordFields.h"

namespace brickfall {

// Writes a record's fields as members of a JSON object, in the order the record lists them.
// Floats are written in their shortest exact decimal form, so 0.1f reads back as 0.1f.
// Throws std::domain_error for a number JSON cannot hold (infinite, not a number).
class RecordWriter : public RecordFields {
public:
    explicit RecordWriter(nlohmann::ordered_json& object) : _object(object) {}

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, std::optional<std::string>& value) override;
    void Field(std::string_view name, glm::vec3& value) override;
    void Field(std::string_view name, std::map<std::string, float>& value) override;

private:
    static double Number(std::string_view name, float value);

    nlohmann::ordered_json& _object;
};

}  // namespace brickfall
