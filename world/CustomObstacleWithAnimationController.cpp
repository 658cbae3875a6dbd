/*
 * Takes an obstacle from waiting, through its animation, to loose physical parts, and back again
 * for the pool. Awake collects the bodies and colliders that the other methods work on. The impact
 * flag steers them: once it is set, the trigger no longer starts the animation, further impacts
 * are ignored and Update begins to watch for fallen parts. ResetForPool clears it.
 */
#include "world/CustomObstacleWithAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PooledInstance.h"
#include "world/BuildingPiece.h"

namespace brickfall {

void CustomObstacleWithAnimationController::Awake() {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
        _rigidbodiesInObstacle.emplace_back(body);
    }
    for (BoxCollider* box : GetComponentsInChildren<BoxCollider>()) {
        // OnImpact enables every collider in this list, so the trigger's own box is kept out of
        // it.
        if (box != _myTrigger.Get()) {
            _collidersInObstacle.emplace_back(box);
        }
    }
    _animator = GetComponentInChildren<Animator>();
    _haveRecevedImpact = false;
}

void CustomObstacleWithAnimationController::Update() {
    if (!_haveRecevedImpact) {
        return;
    }
    for (const Ref<Rigidbody>& body : _rigidbodiesInObstacle) {
        Rigidbody* live = body.Get();
        if (live && live->gameObject().activeSelf() &&
            live->transform().position().y < BuildingPiece::kFallOutHeight) {
            PooledInstance::RemoveFromPlay(live->gameObject());
        }
    }
}

bool CustomObstacleWithAnimationController::IsPlayer(const Collider& other) {
    // The racer's collider may sit on a child of the tagged body.
    const Rigidbody* body = other.attachedRigidbody();
    return other.CompareTag(kPlayerTag) || (body && body->CompareTag(kPlayerTag));
}

void CustomObstacleWithAnimationController::OnTriggerEnter(Collider& other) {
    Animator* animator = _animator.Get();
    if (IsPlayer(other) && !_haveRecevedImpact && animator) {
        // Noted once, before the animator is enabled and before an impact can set its speed to 0,
        // so a later reset restores the original speed.
        if (_entryState.empty()) {
            _entryState = animator->currentStateName();
            _entrySpeed = animator->speed();
        }
        animator->SetEnabled(true);
    }
}

void CustomObstacleWithAnimationController::ResetForPool() {
    _haveRecevedImpact = false;
    for (const Ref<Rigidbody>& body : _rigidbodiesInObstacle) {
        body->SetIsKinematic(true);
        body->ResetMotion();
    }
    Animator* animator = _animator.Get();
    // An empty entry state means the animation was never started from the trigger, so there is
    // nothing to rewind.
    if (animator && !_entryState.empty()) {
        animator->SetSpeed(_entrySpeed);
        animator->Play(_entryState);
    }
}

void CustomObstacleWithAnimationController::OnImpact(const glm::vec3& forceFactor) {
    if (_haveRecevedImpact) {
        return;
    }
    _haveRecevedImpact = true;
    if (Animator* animator = _animator.Get(); animator && animator->enabled()) {
        // Speed 0 holds the current pose; an animator that is not running is left alone.
        animator->SetSpeed(0.0f);
    }
    for (const Ref<BoxCollider>& box : _collidersInObstacle) {
        if (BoxCollider* live = box.Get()) {
            live->SetEnabled(true);
        }
    }
    for (const Ref<Rigidbody>& body : _rigidbodiesInObstacle) {
        if (Rigidbody* live = body.Get()) {
            // Must precede the push, since a kinematic body does not respond to impulses.
            live->SetIsKinematic(false);
            // Each part gets the full fifth, not a split of it: (0, 0, 15) becomes (0, 0, 3) for
            // every body.
            live->AddForce(forceFactor / kImpulseDivisor, ForceMode::Impulse);
        }
    }
}

}  // namespace brickfall
