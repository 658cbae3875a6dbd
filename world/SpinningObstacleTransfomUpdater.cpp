/*
 * Turns the object by a fixed angle per physics step about an axis that Start prepares, and checks
 * the building before each step.
 */
#include "world/SpinningObstacleTransfomUpdater.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "world/BuildingController.h"

namespace brickfall {

void SpinningObstacleTransfomUpdater::Start() {
    _myBuilding = GetComponent<BuildingController>();
    if (!_myBuilding) {
        Log::Warning("SpinningObstacleTransfomUpdater on " + gameObject().name() +
                         " has no BuildingController; it does not turn",
                     this);
    }
    // Unit length leaves the rate to _speed alone: (0, 3, 4) becomes (0, 0.6, 0.8). A zero
    // direction stays zero, avoiding a division by zero, and gives no turn.
    const float length = glm::length(_direction);
    _direction = length > 0.0f ? _direction / length : glm::vec3(0.0f);
}

void SpinningObstacleTransfomUpdater::FixedUpdate() {
    const BuildingController* building = _myBuilding.Get();
    if (!building || building->isTouched()) {
        return;
    }
    const Space space = _movementType == MovementType::WORLD ? Space::World : Space::Self;
    transform().Rotate(_direction * _speed * engine().time().fixedDeltaTime(), space);
}

}  // namespace brickfall
