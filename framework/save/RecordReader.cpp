/*
 * Fills record fields from JSON members and remembers which members were asked for. The typed
 * Field overloads go through ReadMember, which uses Take to look up and mark the member, then
 * converts its value. RejectUnknown compares the marks with the object, so it must be called after
 * the last Field or Take.
 */
#include "framework/save/RecordReader.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"

namespace brickfall {

// Both arguments are kept by reference and must outlive the reader.
RecordReader::RecordReader(const nlohmann::json& object, ReadContext& context)
    : _object(object), _context(context) {
    if (!_object.is_object()) {
        _context.Fail("expected an object, got " + _object.dump());
    }
}

const nlohmann::json* RecordReader::Take(std::string_view name) {
    // On a value that isn't an object, find returns end(), so each member then counts as absent.
    const auto found = _object.find(name);
    if (found == _object.end()) {
        return nullptr;
    }
    // Marked before its value is converted, so a member of the wrong type isn't also reported as
    // unknown.
    _read.emplace(name);
    return &*found;
}

void RecordReader::RejectUnknown() const {
    for (const auto& [name, value] : _object.items()) {
        if (!_read.contains(name)) {
            FieldScope scope(_context, name);
            _context.Fail("unknown field");
        }
    }
}

template <class Read>
void RecordReader::ReadMember(std::string_view name, Read&& read) {
    if (const nlohmann::json* member = Take(name)) {
        // Opened only around the conversion, so a failure inside it is reported under this
        // member's name.
        FieldScope scope(_context, name);
        read(*member);
    }
}

float RecordReader::Number(const nlohmann::json& data) const {
    // The codec refuses numbers beyond a float's range, so the result is finite.
    return static_cast<float>(FieldCodecs::Number(data, _context));
}

void RecordReader::Field(std::string_view name, bool& value) {
    ReadMember(name,
               [&](const nlohmann::json& data) { FieldCodec<bool>::Read(data, value, _context); });
}

void RecordReader::Field(std::string_view name, float& value) {
    ReadMember(name, [&](const nlohmann::json& data) { value = Number(data); });
}

void RecordReader::Field(std::string_view name, std::string& value) {
    ReadMember(name,
               [&](const nlohmann::json& data) { value = FieldCodecs::Text(data, _context); });
}

// An explicit null clears the value, while a missing member leaves it as it was.
void RecordReader::Field(std::string_view name, std::optional<std::string>& value) {
    ReadMember(name, [&](const nlohmann::json& data) {
        value = data.is_null() ? std::nullopt
                               : std::optional<std::string>(FieldCodecs::Text(data, _context));
    });
}

void RecordReader::Field(std::string_view name, glm::vec3& value) {
    ReadMember(name, [&](const nlohmann::json& data) {
        // A nested reader gives the axes the same rules as a record: {"y": 2} read into (1, 1, 1)
        // gives (1, 2, 1), and a member "w" is refused.
        RecordReader axes(data, _context);
        axes.Field("x", value.x);
        axes.Field("y", value.y);
        axes.Field("z", value.z);
        axes.RejectUnknown();
    });
}

void RecordReader::Field(std::string_view name, std::map<std::string, float>& value) {
    ReadMember(name, [&](const nlohmann::json& data) {
        RecordReader numbers(data, _context);
        // Cleared only when the member is present: its entries replace the defaults instead of
        // merging with them.
        value.clear();
        for (const auto& [key, number] : data.items()) {
            numbers.Field(key, value[key]);
        }
    });
}

}  // namespace brickfall
