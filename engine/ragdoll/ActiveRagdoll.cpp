#include "engine/ragdoll/ActiveRagdoll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {
namespace {

// How hard full pins and muscles pull: the share of the remaining gap closed per second.
constexpr float kPinStrength = 20.0f;
constexpr float kMuscleStrength = 20.0f;

// The turn that takes `from` to `to`, as an axis scaled by its angle in radians.
glm::vec3 TurnBetween(const glm::quat& from, const glm::quat& to) {
    glm::quat turn = to * glm::inverse(from);
    if (turn.w < 0.0f) {
        turn = -turn;  // the short way round
    }
    const float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    const glm::vec3 axis(turn.x, turn.y, turn.z);
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length * angle : glm::vec3(0.0f);
}

}  // namespace

void ActiveRagdoll::Awake() {
    for (const LimbBinding& binding : _bindings) {
        GameObject* bone = binding.bone.Get();
        Rigidbody* body = binding.body.Get();
        if (!bone || !body) {
            Log::Error("ActiveRagdoll: a limb names no bone or no body; left out", this, "ragdoll");
            continue;
        }
        AddLimb(bone->transform(), *body);
    }
}

void ActiveRagdoll::AddLimb(Transform& bone, Rigidbody& body) {
    _limbs.push_back({Ref<Transform>(bone), Ref<Rigidbody>(body), bone.position()});
    ApplyMode(_limbs.back());
}

// One group per ragdoll, so its limbs can be kept apart without touching other bodies.
int ActiveRagdoll::Group() const {
    return static_cast<int>(Id().index);
}

void ActiveRagdoll::ApplyMode(Limb& limb) const {
    Rigidbody* body = limb.body.Get();
    if (!body) {
        return;
    }
    body->SetCollisionGroup(Group());
    body->SetIsKinematic(_mode == Mode::Kinematic);
    if (auto* joint = body->GetComponent<CharacterJoint>()) {
        joint->SetLimitsEnabled(_angularLimits);
    }
    PhysicsWorld::Of(engine()).SetGroupSelfCollision(Group(), _internalCollisions);
}

void ActiveRagdoll::SetMode(Mode mode) {
    _mode = mode;
    for (Limb& limb : _limbs) {
        ApplyMode(limb);
    }
}

void ActiveRagdoll::SetPinWeight(float weight) {
    _pinWeight = std::clamp(weight, 0.0f, 1.0f);
}

void ActiveRagdoll::SetMuscleWeight(float weight) {
    _muscleWeight = std::clamp(weight, 0.0f, 1.0f);
}

void ActiveRagdoll::SetAngularLimits(bool enabled) {
    _angularLimits = enabled;
    for (Limb& limb : _limbs) {
        ApplyMode(limb);
    }
}

void ActiveRagdoll::SetInternalCollisions(bool enabled) {
    _internalCollisions = enabled;
    PhysicsWorld::Of(engine()).SetGroupSelfCollision(Group(), enabled);
}

void ActiveRagdoll::FixedUpdate() {
    const float deltaTime = engine().time().deltaTime();
    for (Limb& limb : _limbs) {
        // Each handle looked up and the bone's place read once for the whole step of a limb.
        const Transform* bone = limb.bone.Get();
        if (!bone) {
            continue;
        }
        const glm::vec3 bonePosition = bone->position();
        const bool jumped = Jumped(limb, bonePosition, deltaTime);
        Rigidbody* body = limb.body.Get();
        if (!body) {
            continue;
        }
        if (_mode == Mode::Kinematic || jumped) {
            body->PlaceAtRest(bonePosition, bone->rotation());
        } else {
            Drive(*body, bonePosition, *bone, deltaTime);
        }
    }
}

bool ActiveRagdoll::Jumped(Limb& limb, const glm::vec3& bonePosition, float deltaTime) {
    const glm::vec3 was = std::exchange(limb.boneAtLastStep, bonePosition);
    return glm::distance(was, bonePosition) > kFastestLimbSpeed * deltaTime;
}

// Pins and muscles steer velocities: each step closes a share of the gap to the bone, so
// full weights hold the pose and lower weights let the simulation win.
void ActiveRagdoll::Drive(Rigidbody& body, const glm::vec3& bonePosition, const Transform& bone,
                          float deltaTime) const {
    if (deltaTime <= 0.0f) {
        return;
    }
    const float pin = std::min(1.0f, _pinWeight * kPinStrength * deltaTime);
    if (pin > 0.0f) {
        const glm::vec3 wanted = (bonePosition - body.position()) / deltaTime;
        body.SetVelocity(glm::mix(body.velocity(), wanted, pin));
    }
    const float muscle = std::min(1.0f, _muscleWeight * kMuscleStrength * deltaTime);
    if (muscle > 0.0f) {
        const glm::vec3 wanted = TurnBetween(body.rotation(), bone.rotation()) / deltaTime;
        body.SetAngularVelocity(glm::mix(body.angularVelocity(), wanted, muscle));
    }
}

}  // namespace brickfall
