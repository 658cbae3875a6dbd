/*
 * Brings a racer that fell off the track back onto it. A fall is noticed in two ways: a hole's
 * collider is handed to OnFallingInHole, or CatchBelowTrack finds the racer too far below the road
 * position that OnRoad stored earlier. Both lead to PutBack, which stops the racer, moves it and
 * sets the state it goes on from. In revive mode a hole is just recorded in the racer's
 * RacerRevival, and Revive later takes up from that record.
 */
#include "characters/RacerHoles.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// The road is looked for from this far above where the racer last touched it, so a rise
// beyond the gap is found too, and this far down.
constexpr float kRoadProbeHeadroom = 10.0f;
constexpr float kRoadProbeLength = 30.0f;
constexpr float kRoadProbeStep = 1.0f;
// Past the gap's far edge, and above the road, where a lost racer is dropped.
constexpr float kPastEdge = 1.5f;
constexpr float kAboveRoad = 1.0f;
// Ground this close under a racer far below its road is a lower road it is falling to.
constexpr float kLowerRoadReach = 20.0f;

}  // namespace

void RacerHoles::OnFallingInHole(CharacterController& racer, Collider& hole) {
    if (racer.IsReviveMode()) {
        racer._revival.DiedInHole(hole);
        return;
    }
    ReviveFromHole(racer, hole);
}

void RacerHoles::ReviveFromHole(CharacterController& racer, Collider& hole) {
    PutBack(racer,
            RacerRevival::PutBackPosition(racer.transform().position(), hole.transform().position(),
                                          racer.IsReviveMode(), *racer._otherSettings));
}

void RacerHoles::Revive(CharacterController& racer) {
    racer._revival.Revived();
    // Revived clears the waiting flag but not the cause of death, so the cause can still be read
    // here. If the hole is gone by now the racer is not moved, but with the wait over IsLost can
    // consider it again.
    if (racer._revival.deadFromHole()) {
        if (Collider* hole = racer._revival.lastHole()) {
            ReviveFromHole(racer, *hole);
        }
        return;
    }
    racer.StartCoroutine(racer._knockdown.GoToAnim(racer), "GoToAnim");
}

void RacerHoles::OnRoad(const glm::vec3& position) {
    _road = position;
    _onRoad = true;
}

void RacerHoles::CatchBelowTrack(CharacterController& racer) {
    if (IsLost(racer)) {
        PutBack(racer, RoadPastGap(racer));
    }
}

void RacerHoles::PutBack(CharacterController& racer, const glm::vec3& position) {
    racer.Stop();
    racer.EndAllPowerups(false);
    racer.transform().SetPositionAndRotation(position, kUpright);
    racer.SetRollCollider();
    // A frozen racer is moved like the others but must stay FREEZED: the steps below would
    // overwrite that state, and the thaw restarts the roll anyway.
    if (racer._state == CharacterController::States::FREEZED) {
        return;
    }
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Roll(racer.IsOnRollingPowerupMode(), racer.IsOnHitBarPowerupMode());
    }
    if (OnFireMeter* meter = racer._onFireMeter.Get(); meter && !racer.IsOnRollingPowerupMode()) {
        meter->DecreaseOnFire();
    }
    racer._state = CharacterController::States::AFTER_FALL_IN_HOLE;
    racer._timeAfterFallInHole = 0.0f;
}

bool RacerHoles::IsLost(const CharacterController& racer) const {
    using States = CharacterController::States;
    // Until the road has been touched there is no height to measure against. A racer waiting for a
    // revive has to stay down, or it would be put back before the offer is answered.
    if (!_onRoad || racer._state == States::START || racer._state == States::END ||
        racer._revival.waitingForRevive()) {
        return false;
    }
    const glm::vec3 position = racer.transform().position();
    // With the road last touched at height 2, the racer can be lost from height -6 downwards.
    if (position.y > _road.y - kLostDepth) {
        return false;
    }
    return !PhysicsWorld::Of(racer.engine())
                .Raycast(position, kDown, kLowerRoadReach, racer._fallingRaycastMask);
}

glm::vec3 RacerHoles::RoadPastGap(const CharacterController& racer) const {
    PhysicsWorld& physics = PhysicsWorld::Of(racer.engine());
    // Taking the larger z keeps the search from starting behind the last touch of the road.
    const float from = std::max(racer.transform().position().z, _road.z);
    for (float z = from; z <= from + kRoadSearchLength; z += kRoadProbeStep) {
        const glm::vec3 probe{_road.x, _road.y + kRoadProbeHeadroom, z};
        if (const auto hit =
                physics.Raycast(probe, kDown, kRoadProbeLength, racer._fallingRaycastMask)) {
            // The first ground found wins: searching from z 100 with ground first met at z 106 and
            // height 2, the racer is dropped at z 107.5 and height 3. The x is that of the last
            // road touch, so sideways drift during the fall is undone.
            return {_road.x, hit->point.y + kAboveRoad, z + kPastEdge};
        }
    }
    // With no ground within the search length, the last touched spot is the one place where road
    // was known to be.
    return _road + glm::vec3(0.0f, kAboveRoad, 0.0f);
}

}  // namespace brickfall
