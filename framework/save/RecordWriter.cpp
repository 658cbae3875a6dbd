/*
 * Writes each field straight into the JSON object under its name, replacing a member already
 * there. Floats, alone or inside vectors and maps, pass through Number, which refuses values JSON
 * can't hold. The name given to Number serves only its error message, so nested values pass a
 * dotted one such as "position.x".
 */
#include "framework/save/RecordWriter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brickfall {

double RecordWriter::Number(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("field '" + std::string(name) + "' holds " +
                                (std::isnan(value) ? "no number (NaN)" : "an infinite number") +
                                ", which a file can't");
    }
    if (value == 0.0f) {
        return 0.0;  // no "-0.0" in the file: both are the same value to every reader
    }
    // The float's shortest decimal, read back as a double, prints as that same decimal.
    char digits[32];
    // A plain cast would turn 0.1f into 0.10000000149011612; going through the text "0.1" gives
    // the double that prints as 0.1.
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    double decimal = 0.0;
    std::from_chars(std::begin(digits), written.ptr, decimal);
    return decimal;
}

void RecordWriter::Field(std::string_view name, bool& value) {
    _object[std::string(name)] = value;
}

void RecordWriter::Field(std::string_view name, float& value) {
    _object[std::string(name)] = Number(name, value);
}

void RecordWriter::Field(std::string_view name, std::string& value) {
    _object[std::string(name)] = value;
}

void RecordWriter::Field(std::string_view name, std::optional<std::string>& value) {
    // None is written as null instead of being left out, so reading it back clears a default the
    // record may have.
    _object[std::string(name)] = value ? nlohmann::ordered_json(*value) : nullptr;
}

void RecordWriter::Field(std::string_view name, glm::vec3& value) {
    const std::string field(name);
    _object[field] = {{"x", Number(field + ".x", value.x)},
                      {"y", Number(field + ".y", value.y)},
                      {"z", Number(field + ".z", value.z)}};
}

void RecordWriter::Field(std::string_view name, std::map<std::string, float>& value) {
    // Starts as an explicit object so that an empty map is written as {}; a default JSON value
    // would be null, which RecordReader refuses for a map.
    nlohmann::ordered_json numbers = nlohmann::ordered_json::object();
    for (const auto& [key, number] : value) {
        numbers[key] = Number(std::string(name) + "." + key, number);
    }
    _object[std::string(name)] = std::move(numbers);
}

}  // namespace brickfall
