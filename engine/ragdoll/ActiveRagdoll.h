#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Rigidbody;
class Transform;

// A body of simulated limbs that follows an animated skeleton. Kinematic mode moves each
// limb exactly onto its bone. Active mode simulates the limbs: muscles turn each limb
// towards its bone's rotation (muscle weight) and pins pull it towards its bone's position
// (pin weight); at zero weights the body is limp. Limb joints keep their angular limits and
// the limbs their collisions with one another only while those are switched on.
class ActiveRagdoll : public Behaviour {
public:
    enum class Mode { Active, Kinematic };

    // A limb as designer data names it: the bone's object and the limb's body.
    struct LimbBinding {
        Ref<GameObject> bone;
        Ref<Rigidbody> body;
        static void Describe(TypeBuilder<LimbBinding>& type) {
            type.Field("bone", &LimbBinding::bone).Field("body", &LimbBinding::body);
        }
    };

    // Limb `body` follows `bone`; its joint (a CharacterJoint on the limb, if any) obeys
    // the angular-limits switch.
    void AddLimb(Transform& bone, Rigidbody& body);
    int limbCount() const { return static_cast<int>(_limbs.size()); }

    Mode mode() const { return _mode; }
    void SetMode(Mode mode);
    float pinWeight() const { return _pinWeight; }
    void SetPinWeight(float weight);
    float muscleWeight() const { return _muscleWeight; }
    void SetMuscleWeight(float weight);
    bool angularLimits() const { return _angularLimits; }
    void SetAngularLimits(bool enabled);
    bool internalCollisions() const { return _internalCollisions; }
    void SetInternalCollisions(bool enabled);

    static void Describe(TypeBuilder<ActiveRagdoll>& type) {
        type.Field("limbs", &ActiveRagdoll::_bindings);
    }

protected:
    // The designer's limbs join at creation.
    void Awake() override;
    void FixedUpdate() override;

private:
    struct Limb {
        Ref<Transform> bone;
        Ref<Rigidbody> body;
        glm::vec3 boneAtLastStep{0.0f};
    };

    void ApplyMode(Limb& limb) const;
    // A kinematic limb is put onto its bone at rest each step, not swept there: a sweep hands
    // the limb the bone's speed, and the bones spin with the rolling look (up to some
    // 150 rad/s) and snap when the look tilts, which batted building pieces at over 100 m/s.
    // A bone that moved further since the last step than any limb runs was put somewhere
    // (a racer put back on the track): a simulated limb is placed there at rest too, instead
    // of being left behind (in a hole) for its pin to fling it back at the gap over the step.
    static constexpr float kFastestLimbSpeed = 150.0f;
    static bool Jumped(Limb& limb, const glm::vec3& bonePosition, float deltaTime);
    void Drive(Rigidbody& body, const glm::vec3& bonePosition, const Transform& bone,
               float deltaTime) const;
    int Group() const;

    std::vector<LimbBinding> _bindings;
    std::vector<Limb> _limbs;
    Mode _mode = Mode::Kinematic;
    float _pinWeight = 1.0f;
    float _muscleWeight = 1.0f;
    bool _angularLimits = false;
    bool _internalCollisions = false;
};

}  // namespace brickfall
