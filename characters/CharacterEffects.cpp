/*
 * Plays, moves and stops a racer's dust and switches its powerup effects on and off. Jump dust is
 * placed once, where a ray meets the ground, while roll dust and fire are moved to the root on
 * every UpdateRollFx call. The effect references may be empty, in which case the calls for them do
 * nothing.
 */
#include "characters/CharacterEffects.h"

#include "characters/CharacterController.h"
#include "characters/OnFireMeter.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"

namespace brickfall {
namespace {

const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void CharacterEffects::Awake() {
    _onFireMeter = Ref<OnFireMeter>(GetComponent<OnFireMeter>());
}

void CharacterEffects::PlayJumpFx() {
    ParticleSystem* dust = _jumpDustFX.Get();
    if (!dust) {
        return;
    }
    // The cast keeps the mask's bits as they are, even when the top layer's bit makes the int
    // negative.
    const auto hit =
        PhysicsWorld::Of(engine()).Raycast(transform().position(), {0, -1, 0}, kJumpDustReach,
                                           static_cast<std::uint32_t>(_groundLayerMask));
    if (!hit) {
        return;
    }
    // Tilted so the effect's forward axis points up.
    dust->transform().SetPositionAndRotation(
        hit->point, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    dust->Play(true);
}

// Dust trails a racer still in the race; one that has finished walks to the podium clean.
void CharacterEffects::PlayRollFX(int racePosition) {
    if (ParticleSystem* dust = _rollDustFX.Get();
        dust && racePosition == CharacterController::kNotFinished) {
        dust->Play(true);
    }
}

void CharacterEffects::StopRollFX() {
    if (ParticleSystem* dust = _rollDustFX.Get()) {
        dust->Stop(true);
    }
}

// Has to be called on each roll step, as the dust does not follow by itself. The offset is added
// in world axes and the rotation set upright, so a tumbling root does not swing the dust around.
void CharacterEffects::UpdateRollFx() {
    const glm::vec3 root = transform().position();
    if (ParticleSystem* dust = _rollDustFX.Get()) {
        dust->transform().SetPositionAndRotation(root + _rollFxOffset, kUpright);
    }
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->UpdateOnFireFX(root);
    }
}

// Covers the fire, both dusts and both powerup effects; a new effect added to this class has to be
// stopped here too.
void CharacterEffects::StopAllFx() {
    if (OnFireMeter* meter = _onFireMeter.Get()) {
        meter->HideAllOnFireFX();
    }
    StopRollFX();
    if (ParticleSystem* dust = _jumpDustFX.Get()) {
        dust->Stop(true);
    }
    SetRollPowerupFxActive(false);
    SetRollPowerupStopFxActive(false);
}

void CharacterEffects::SetRollPowerupFxActive(bool active) {
    SetActive(_rollPowerupFX, active);
}

void CharacterEffects::SetRollPowerupStopFxActive(bool active) {
    SetActive(_rollPowerupStopFX, active);
}

void CharacterEffects::SetActive(const Ref<GameObject>& effect, bool active) {
    if (GameObject* live = effect.Get()) {
        live->SetActive(active);
    }
}

}  // namespace brickfall
