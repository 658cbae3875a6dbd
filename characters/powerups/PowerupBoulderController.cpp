/*
 * Rolls a boulder forward along the track until it topples a building, meets a hole or the finish
 * line, or drops too far. Each physics step sets its speed and moves its effects along. The first
 * three endings go through Hide, which plays a closing animation if there is an animator, while a
 * deep fall destroys the object directly.
 */
#include "characters/powerups/PowerupBoulderController.h"

#include "characters/powerups/PowerupAnimator.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

constexpr const char* kObstacleTag = "Obstacle";
constexpr const char* kHoleTag = "Hole";
constexpr const char* kFinishLineTag = "FinishLine";

}  // namespace

void PowerupBoulderController::Awake() {
    _powerupSettings = SettingsOf<PowerupSettingsSystem>(engine());
    _animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    _rigidBody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    _vfxOffsets.clear();
    for (const Ref<GameObject>& effect : _vfx) {
        // An empty entry still gets an offset, since ManageForwardMovement reads both lists by the
        // same index.
        _vfxOffsets.push_back(effect ? effect->transform().localPosition() : glm::vec3(0.0f));
    }
}

void PowerupBoulderController::FixedUpdate() {
    ManageForwardMovement();
    // The forward push leaves falling to physics, so a boulder with no ground under it sinks until
    // this test removes it.
    if (transform().position().y < _startHeight - kFallenAwayDepth) {
        Destroy();
    }
}

// The effects ride along with the boulder without turning with it.
void PowerupBoulderController::ManageForwardMovement() {
    if (Rigidbody* body = _rigidBody.Get()) {
        // Sideways speed is zeroed on each step to hold the boulder to its line, and vertical
        // speed is kept so that it can fall. The setting is scaled by the step length: 500 with a
        // step of 0.02 gives a velocity of 10.
        body->SetVelocity(
            {0.0f, body->velocity().y,
             _powerupSettings->powerupBoulderSpeed * engine().time().fixedDeltaTime()});
    }
    const glm::vec3 position = transform().position();
    const glm::quat unturn = glm::inverse(transform().localRotation());
    for (std::size_t index = 0; index < _vfx.size(); ++index) {
        if (GameObject* effect = _vfx[index].Get()) {
            // The stored offset is added in world space without the boulder's rotation, so an
            // effect above the boulder stays above it as it rolls.
            effect->transform().SetPosition(position + _vfxOffsets[index]);
            effect->transform().SetLocalRotation(unturn);
        }
    }
}

BuildingController* PowerupBoulderController::GetBuildingController(GameObject& target) {
    return BuildingController::FindFromStruck(target);
}

void PowerupBoulderController::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    // Once a building has been struck, later contacts are ignored, since the boulder can remain in
    // the scene while its hide animation plays.
    if (done || !other || !other->CompareTag(kObstacleTag)) {
        return;
    }
    BuildingController* building = GetBuildingController(*other);
    // A building already touched does not use up the boulder, which rolls on to the next one.
    if (!building || building->isTouched()) {
        return;
    }
    building->GoingToBeHitByBoulder();
    building->TouchBy(gameObject());
    done = true;
    Hide();
}

void PowerupBoulderController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(kHoleTag) || other.gameObject().CompareTag(kFinishLineTag)) {
        Hide();
    }
}

void PowerupBoulderController::Hide() {
    // With no animator to play the ending, the object is destroyed at once instead of staying in
    // the scene.
    if (!PowerupAnimator::Trigger(_animator.Get(), kHideTrigger)) {
        Destroy();
    }
}

void PowerupBoulderController::Destroy() {
    engine().Destroy(gameObject());
}

const MethodTable& PowerupBoulderController::Methods() const {
    // Destroy is added by name to the methods of Behaviour, so it can be looked up by that name;
    // the table is built once, on the first call.
    static const MethodTable table = MethodTable::Of<PowerupBoulderController>(
        Behaviour::Methods(), {{"Destroy", &PowerupBoulderController::Destroy}});
    return table;
}

}  // namespace brickfall
