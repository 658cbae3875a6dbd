#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace brickfall {

// The player's race position as digits and their ordinal suffix ("2" and "nd").
class PlayerPositionDisplayer final : public Behaviour {
public:
    void UpdatePosition(int position);
    int position() const { return _position; }

    static void Describe(TypeBuilder<PlayerPositionDisplayer>& type) {
        type.Field("_number", &PlayerPositionDisplayer::_number)
            .Field("_letter", &PlayerPositionDisplayer::_letter);
    }

private:
    Ref<Text> _number;
    Ref<Text> _letter;
    // None shown yet, so the first update always writes.
    int _position = -1;
};

}  // namespace brickfall
