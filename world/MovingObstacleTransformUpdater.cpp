/*
 * Moves its object to and fro with one coroutine that steps on physics time. Start and OnEnable
 * both lead through SetOff to Setup, which reads the two ends of the path once and then alternates
 * the legs, while MoveObject works out each step. Disabling the object ends the coroutine, and
 * enabling it begins a new one only if ResetForPool ran after an earlier Start.
 */
#include "world/MovingObstacleTransformUpdater.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "world/BuildingController.h"

namespace brickfall {

void MovingObstacleTransformUpdater::Start() {
    _myBuilding = GetComponent<BuildingController>();
    _setOff = true;
    SetOff();
}

void MovingObstacleTransformUpdater::OnEnable() {
    if (_setOffOnEnable) {
        _setOffOnEnable = false;
        SetOff();
    }
}

void MovingObstacleTransformUpdater::SetOff() {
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
    // With no BuildingController this returns false, so the object keeps moving.
    const BuildingController* building = _myBuilding.Get();
    return building && building->isTouched();
}

Coroutine MovingObstacleTransformUpdater::Setup(float delay) {
    if (delay != 0.0f) {
        co_await WaitForSeconds{delay};
    }
    // Looked up again because the marker may have gone during the delay.
    const Transform* destination = _destinationTransform.Get();
    if (!destination) {
        co_return;
    }
    // Read after the delay, so the object's position at that moment becomes the origin.
    _originPoint = transform().position();
    _destinationPoint = destination->position();
    const std::array<Leg, 2> legs{{
        {_originPoint, _destinationPoint, _timeToDestination, &_curveToDestination},
        {_destinationPoint, _originPoint, _timeToReturn, &_curveToReturn},
    }};
    // The legs run inline rather than as nested sequences, so the next leg takes its first
    // step right after the last physics step of this one.
    for (std::size_t leg = 0; !BuildingTouched(); leg = 1 - leg) {
        float progress = 0.0f;
        do {
            if (BuildingTouched()) {
                co_return;
            }
            // A leg of no length still reaches the wait below, so the endless loop yields every
            // time round.
            progress = MoveObject(legs[leg], progress);
            co_await WaitForFixedUpdate{};
        } while (progress < 1.0f);
    }
}

float MovingObstacleTransformUpdater::MoveObject(const Leg& leg, float progress) {
    // A leg of no length ends at its end at once, rather than dividing by zero.
    progress =
        leg.time > 0.0f ? progress + engine().time().fixedDeltaTime() * (1.0f / leg.time) : 1.0f;
    // The clamp keeps the object between both ends: a curve value of 1.2 counts as 1.
    const float factor = std::clamp(leg.curve->Evaluate(progress), 0.0f, 1.0f);
    transform().SetPosition(leg.start + (leg.end - leg.start) * factor);
    return progress;
}

}  // namespace brickfall
