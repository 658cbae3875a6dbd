#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// A label in the world reading "LEVEL " and the player's level, written each time it is
// enabled (a pooled track piece comes back for another level). It writes the world text
// of its own object, adding one of this height and colour when the object has none.
class TextNumberFormatter final : public Behaviour {
public:
    static void Describe(TypeBuilder<TextNumberFormatter>& type) {
        type.Field("_characterSize", &TextNumberFormatter::_characterSize)
            .Field("_color", &TextNumberFormatter::_color);
    }

protected:
    void OnEnable() override;

private:
    float _characterSize = 1.0f;
    glm::vec4 _color{1.0f};
};

}  // namespace brickfall
