#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// Example sender: when first enabled, sends ping 1 at once and ping 2 after `delay` seconds
// through the registry's messenger.
class PingSender : public Behaviour {
public:
    float delay = 0.5f;

    static void Describe(TypeBuilder<PingSender>& type) { type.Field("delay", &PingSender::delay); }

protected:
    void Start() override;
};

}  // namespace brickfall
