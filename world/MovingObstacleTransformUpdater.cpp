#include "world/MovingObstacleTransformUpdater.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "world/BuildingController.h"

namespace brickfall {

void MovingObstacleTransformUpdater::Start() {
    _myBuilding = GetComponent<BuildingController>();
    if (!_destinationTransform) {
        Log::Error("MovingObstacleTransformUpdater on " + gameObject().name() +
                       " has no _destinationTransform; it stays where it is",
                   this);
        return;
    }
    StartCoroutine(Setup(kStartDelay));
}

void MovingObstacleTransformUpdater::OnDisable() {
    StopAllCoroutines();
}

bool MovingObstacleTransformUpdater::BuildingTouched() const {
    const BuildingController* building = _myBuilding.Get();
    return building && building->isTouched();
}

Coroutine MovingObstacleTransformUpdater::Setup(float delay) {
    if (delay != 0.0f) {
        co_await WaitForSeconds{delay};
    }
    const Transform* destination = _destinationTransform.Get();
    if (!destination) {
        co_return;
    }
    _originPoint = transform().position();
    _destinationPoint = destination->position();
    while (!BuildingTouched()) {
        co_await MoveObject(_originPoint, _destinationPoint, _timeToDestination,
                            _curveToDestination);
        if (BuildingTouched()) {
            break;
        }
        co_await MoveObject(_destinationPoint, _originPoint, _timeToReturn, _curveToReturn);
    }
}

Coroutine MovingObstacleTransformUpdater::MoveObject(glm::vec3 start, glm::vec3 end, float time,
                                                     const AnimationCurve& curve) {
    // A leg of no length ends at its end at once, rather than dividing by zero.
    const float rate = time > 0.0f ? 1.0f / time : 1.0f / engine().time().fixedDeltaTime();
    float progress = 0.0f;
    do {
        if (BuildingTouched()) {
            co_return;
        }
        progress += engine().time().fixedDeltaTime() * rate;
        const float factor = std::clamp(curve.Evaluate(progress), 0.0f, 1.0f);
        transform().SetPosition(start + (end - start) * factor);
        co_await WaitForFixedUpdate{};
    } while (progress < 1.0f);
}

}  // namespace brickfall
