/*
 * Carries a building along at a steady speed in fixed steps, starting when a racer enters the
 * trigger that holds this component. ActivateFrom enables the mover, and FixedUpdate then moves
 * and turns the building until it is touched.
 */
#include "world/MovableObstacleTransformUpdater.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/PooledInstance.h"
#include "world/BuildingController.h"

namespace brickfall {

bool MovableObstacleTransformUpdater::ActivateFrom(Collider& enteredTrigger) {
    if (!enteredTrigger.CompareTag(kActivationTriggerTag)) {
        return false;
    }
    GameObject& trigger = enteredTrigger.gameObject();
    if (auto* mover = trigger.GetComponent<MovableObstacleTransformUpdater>()) {
        mover->SetEnabled(true);
    }
    if (auto* box = trigger.GetComponent<BoxCollider>()) {
        PooledInstance::RemoveFromPlay(*box);
    }
    return true;
}

void MovableObstacleTransformUpdater::FixedUpdate() {
    BuildingController* building = _myBuilding.Get();
    if (!building) {
        PooledInstance::RemoveFromPlay(gameObject());
        return;
    }
    // The mover stays enabled and merely idles, so it would carry on if the touched mark were
    // cleared.
    if (building->isTouched()) {
        return;
    }
    const float step = engine().time().fixedDeltaTime();
    // With the default vector and speed, a step of 0.02 s moves 1 unit towards negative z.
    const glm::vec3 offset = movementVector * movementSpeed * step;
    if (GameObject* trigger = _myTrigger.Get()) {
        trigger->transform().Translate(offset, Space::Self);
    }
    // World axes keep the path straight; the building's own axes turn with it and would bend the
    // path.
    building->transform().Translate(offset, Space::World);
    TurnAboutItsPosition(building->transform(), rotationSpeed * step);
}

void MovableObstacleTransformUpdater::TurnAboutItsPosition(Transform& building,
                                                           float degrees) const {
    // A zero axis cannot be normalised and means no turning. Any other length is divided out, so
    // only rotationSpeed sets the pace.
    const float length = glm::length(rotationVector);
    if (length <= 0.0f) {
        return;
    }
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), rotationVector / length);
    // Multiplying from the left turns the building about a world axis rather than its own.
    building.SetRotation(turn * building.rotation());
}

}  // namespace brickfall
