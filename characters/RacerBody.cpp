/*
 * Switches the racer's capsule between its rolling and flying dimensions and sets which axes the
 * rigid body may move on. All dimensions come from the settings given to Bind. They are read only
 * once a capsule is found, so calls made before Bind never reach the settings.
 */
#include "characters/RacerBody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void RacerBody::Bind(CapsuleCollider* capsule, Rigidbody* body,
                     BoundSettings<OtherSettingsBase> settings) {
    _capsule = Ref<CapsuleCollider>(capsule);
    _body = Ref<Rigidbody>(body);
    _settings = std::move(settings);
}

void RacerBody::Shape(CapsuleCollider& capsule, float height, float radius,
                      const glm::vec3& center) {
    capsule.SetHeight(height);
    capsule.SetRadius(radius);
    capsule.SetCenter(center);
}

void RacerBody::SetRollShape() const {
    if (CapsuleCollider* capsule = _capsule.Get()) {
        Shape(*capsule, _settings->rollCapsuleHeight, _settings->rollCapsuleRadius,
              _settings->rollCapsuleOffset);
    }
}

void RacerBody::SetJumpShape() const {
    if (CapsuleCollider* capsule = _capsule.Get()) {
        Shape(*capsule, _settings->jumpCapsuleHeight, _settings->jumpCapsuleRadius,
              _settings->jumpCapsuleOffset);
        capsule->transform().SetLocalRotation(kUpright);
    }
}

// Meant to be called repeatedly: while the ground is too close it changes nothing, and a later
// call tries again.
void RacerBody::GrowIntoJumpShape(const Transform& root, std::uint32_t groundMask) const {
    const CapsuleCollider* capsule = _capsule.Get();
    // An exact comparison serves here because SetJumpShape sets the radius from this very setting.
    if (!capsule || capsule->radius() == _settings->jumpCapsuleRadius) {
        return;
    }
    const float radius = _settings->jumpCapsuleRadius;
    // CheckCapsule takes the centres of the end spheres, not the tips. A height of 2 and a radius
    // of 0.4 put them 0.6 above and below the root's origin.
    const float halfSpan = _settings->jumpCapsuleHeight * 0.5f - radius;
    const glm::vec3 top = root.TransformPoint({0.0f, halfSpan, 0.0f});
    const glm::vec3 bottom = root.TransformPoint({0.0f, -halfSpan, 0.0f});
    // With that radius of 0.4 and an extra distance of 0.1, ground within 0.5 of the line between
    // the centres blocks the change.
    const float clearance = radius + _settings->additionalCollisionHitDistance;
    if (!PhysicsWorld::Of(capsule->engine()).CheckCapsule(top, bottom, clearance, groundMask)) {
        SetJumpShape();
    }
}

void RacerBody::UprightCapsule() const {
    if (CapsuleCollider* capsule = _capsule.Get()) {
        capsule->transform().SetLocalRotation(kUpright);
    }
}

void RacerBody::Constrain(RigidbodyConstraints constraints) const {
    if (Rigidbody* body = _body.Get()) {
        body->SetConstraints(constraints);
    }
}

float RacerBody::radius() const {
    const CapsuleCollider* capsule = _capsule.Get();
    // The fallback is not zero, so a caller can still divide by it.
    return capsule ? capsule->radius() : 1.0f;
}

}  // namespace brickfall
