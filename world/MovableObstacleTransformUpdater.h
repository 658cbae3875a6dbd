#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class BuildingController;
class Collider;
class GameObject;

// Sits, disabled, on an activation trigger; once a racer has entered the trigger it carries a
// building (and a trigger with it) along a constant velocity while the building turns, until
// the building is touched. Removes its own object once the building is gone.
class MovableObstacleTransformUpdater : public Behaviour {
public:
    static constexpr const char* kActivationTriggerTag = "ActivationTrigger";

    // What a racer does on entering a trigger: an activation trigger starts its mover and loses
    // its box collider, so it fires once. True when it was one.
    static bool ActivateFrom(Collider& enteredTrigger);

    glm::vec3 rotationVector{-1.0f, 0.0f, 0.0f};
    // Degrees per second about rotationVector.
    float rotationSpeed = 50.0f;
    // Not normalised: its length scales movementSpeed.
    glm::vec3 movementVector{0.0f, 0.0f, -1.0f};
    float movementSpeed = 50.0f;

    static void Describe(TypeBuilder<MovableObstacleTransformUpdater>& type) {
        type.Field("_myBuilding", &MovableObstacleTransformUpdater::_myBuilding)
            .Field("_myTrigger", &MovableObstacleTransformUpdater::_myTrigger)
            .Field("rotationVector", &MovableObstacleTransformUpdater::rotationVector)
            .Field("rotationSpeed", &MovableObstacleTransformUpdater::rotationSpeed)
            .Field("movementVector", &MovableObstacleTransformUpdater::movementVector)
            .Field("movementSpeed", &MovableObstacleTransformUpdater::movementSpeed);
    }

protected:
    void FixedUpdate() override;

private:
    void TurnAboutItsPosition(Transform& building, float degrees) const;

    Ref<BuildingController> _myBuilding;
    Ref<GameObject> _myTrigger;
};

}  // namespace brickfall
