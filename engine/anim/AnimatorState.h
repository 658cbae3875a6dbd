#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// A named state that plays one clip (or holds the rest pose when it names none).
struct AnimatorState {
    std::string name;
    std::string clip;
    // Multiplies the animator's speed while in this state.
    float speed = 1.0f;
    // A Float parameter that multiplies `speed` too (game code varies a run's pace); empty
    // for none.
    std::string speedParameter{};
    // Index into the controller's clips (-1 for none), set when the controller is resolved.
    int clipIndex = -1;

    static void Describe(TypeBuilder<AnimatorState>& type) {
        type.Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("speed", &AnimatorState::speed)
            .Field("speedParameter", &AnimatorState::speedParameter);
    }
};

}  // namespace brickfall
