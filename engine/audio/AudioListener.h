#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// Puts the ears where this object is (the camera, usually): placed sounds are heard from
// here, panned by its right-hand side.
class AudioListener : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioListener>&) {}

protected:
    void LateUpdate() override;
};

}  // namespace brickfall
