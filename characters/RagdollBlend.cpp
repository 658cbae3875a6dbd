/*
 * Drives the ragdoll's strength between fully animated (1) and limp (0). BeginKnockdown comes
 * first, IntoRagdoll and Limp lower the strength, BackToAnim raises it, and Recovered closes the
 * sequence. The caller keeps the time and passes progress in. Every step on the ragdoll is skipped
 * when none is bound.
 */
#include "characters/RagdollBlend.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace brickfall {
namespace {

// Past this strength a recovering ragdoll no longer needs its joint limits and self-contacts.
constexpr float kLooseJointsAbove = 0.5f;

}  // namespace

void RagdollBlend::Bind(ActiveRagdoll* puppet) {
    _puppet = Ref<ActiveRagdoll>(puppet);
}

ActiveRagdoll* RagdollBlend::puppet() const {
    return _puppet.Get();
}

void RagdollBlend::BeginKnockdown() {
    // Set outside the check, so a racer without a ragdoll is also protected from a second
    // knock-down.
    _coroutineRunning = true;
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMode(ActiveRagdoll::Mode::Active);
        SetJointsAndContacts(true);
    }
}

void RagdollBlend::IntoRagdoll(const AnimationCurve& curve, float progress) const {
    // The curve gives how far the limbs have let go, so a value of 0.25 leaves a strength of 0.75.
    SetWeights(1.0f - curve.Evaluate(progress));
}

void RagdollBlend::Limp() const {
    SetWeights(0.0f);
}

float RagdollBlend::BackToAnim(const AnimationCurve& curve, float progress) const {
    const float weight = curve.Evaluate(progress);
    // At exactly 0.5 the joints keep their limits; the first value above it releases them.
    if (weight > kLooseJointsAbove) {
        SetJointsAndContacts(false);
    }
    SetWeights(weight);
    return weight;
}

void RagdollBlend::Recovered() {
    SetWeights(1.0f);
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMode(ActiveRagdoll::Mode::Kinematic);
    }
    _coroutineRunning = false;
}

void RagdollBlend::Reset() {
    // Recovered leaves joint limits and contacts as they are, so a reset in mid-knock-down has to
    // switch them off itself.
    SetJointsAndContacts(false);
    Recovered();
}

void RagdollBlend::SetWeights(float weight) const {
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetMuscleWeight(weight);
        ragdoll->SetPinWeight(weight);
    }
}

void RagdollBlend::SetJointsAndContacts(bool on) const {
    if (ActiveRagdoll* ragdoll = _puppet.Get()) {
        ragdoll->SetAngularLimits(on);
        ragdoll->SetInternalCollisions(on);
    }
}

}  // namespace brickfall
