#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/save/SceneData.h"

namespace brickfall {

class ComponentDataTypes;

// The text of saved-state and level files: one SceneData as indented JSON, a root object
// with "objects", each object with "id", "components", "templateId" and "objectName", each
// component record with its fields. A record of a registered kind carries that kind's tag
// in "$type", so reading recreates the same kind; a plain ComponentData carries none.
class SceneDataJson {
public:
    static constexpr const char* kTypeTagKey = "$type";

    struct Result {
        std::optional<SceneData> data;
        // Why there is no data, naming the file and the field.
        std::string error;
    };

    // A record that can't be written (its kind was never registered, it holds a number a
    // file can't) is left out with an error naming its entity, and so is an object whose
    // every record was left out; the rest is written.
    static std::string Write(const SceneData& scene, const ComponentDataTypes& kinds);
    // Strict: malformed JSON, a value of the wrong type, an unknown field or an unknown type
    // tag makes the whole text unreadable. `file` names the text in the error.
    static Result Read(std::string_view text, const ComponentDataTypes& kinds,
                       const std::string& file);
};

}  // namespace brickfall
