#include "characters/RacerHoles.h"

#include "characters/CharacterController.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "engine/core/Transform.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void RacerHoles::OnFallingInHole(CharacterController& racer, Collider& hole) {
    if (racer.IsReviveMode()) {
        racer._revival.DiedInHole(hole);
        return;
    }
    ReviveFromHole(racer, hole);
}

void RacerHoles::ReviveFromHole(CharacterController& racer, Collider& hole) {
    racer.Stop();
    racer.EndAllPowerups(false);
    racer.transform().SetPositionAndRotation(
        RacerRevival::PutBackPosition(racer.transform().position(), hole.transform().position(),
                                      racer.IsReviveMode(), *racer._otherSettings),
        kUpright);
    racer.SetRollCollider();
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

void RacerHoles::Revive(CharacterController& racer) {
    racer._revival.Revived();
    if (racer._revival.deadFromHole()) {
        if (Collider* hole = racer._revival.lastHole()) {
            ReviveFromHole(racer, *hole);
        }
        return;
    }
    racer.StartCoroutine(racer._knockdown.GoToAnim(racer), "GoToAnim");
}

}  // namespace brickfall
