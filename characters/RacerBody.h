#pragma once

#include <cstdint>

#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

class Transform;

// The racer's body as the race shapes it: its capsule, round and short to roll and tall and
// thin to fly, and its rigid body's per-axis freezes. Bound when the racer is created; until
// then, and without a capsule or a body, every call does nothing.
class RacerBody {
public:
    static constexpr RigidbodyConstraints kRollConstraints = static_cast<RigidbodyConstraints>(
        std::uint32_t{FreezePositionX} | std::uint32_t{FreezeRotation});
    // Like rolling, but free to turn about x.
    static constexpr RigidbodyConstraints kTumbleConstraints = static_cast<RigidbodyConstraints>(
        std::uint32_t{FreezePositionX} | std::uint32_t{FreezeRotationY} |
        std::uint32_t{FreezeRotationZ});

    void Bind(CapsuleCollider* capsule, Rigidbody* body, BoundSettings<OtherSettingsBase> settings);

    void SetRollShape() const;
    // Also turns the capsule upright on the root.
    void SetJumpShape() const;
    // Takes the jump shape unless it already has it, or a capsule of that shape along the
    // root's up axis, widened by additionalCollisionHitDistance, would touch `groundMask`:
    // the shape waits until the air around it is clear, so it never pops into the slope it
    // leaves.
    void GrowIntoJumpShape(const Transform& root, std::uint32_t groundMask) const;
    void UprightCapsule() const;
    void Constrain(RigidbodyConstraints constraints) const;
    // The capsule's radius; 1 without a capsule.
    float radius() const;

private:
    static void Shape(CapsuleCollider& capsule, float height, float radius,
                      const glm::vec3& center);

    Ref<CapsuleCollider> _capsule;
    Ref<Rigidbody> _body;
    BoundSettings<OtherSettingsBase> _settings;
};

}  // namespace brickfall
