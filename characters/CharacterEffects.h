#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace brickfall {

class OnFireMeter;

// The racer's dust and powerup effects, on the character's root. They live in the world
// frame, not under the rolling root, and stay upright.
class CharacterEffects : public Behaviour {
public:
    // Jump dust only when the ground is this close below the root.
    static constexpr float kJumpDustReach = 2.0f;

    // Dust where the ray straight down meets the ground, pointing up; none above kJumpDustReach.
    void PlayJumpFx();
    // Starts the roll dust while the racer has not finished.
    void PlayRollFX(int racePosition);
    void StopRollFX();
    // Every roll step: the dust and the current fire follow the root.
    void UpdateRollFx();
    void StopAllFx();

    void SetRollPowerupFxActive(bool active);
    void SetRollPowerupStopFxActive(bool active);

    static void Describe(TypeBuilder<CharacterEffects>& type) {
        type.Field("_rollDustFX", &CharacterEffects::_rollDustFX)
            .Field("_jumpDustFX", &CharacterEffects::_jumpDustFX)
            .Field("_rollFxOffset", &CharacterEffects::_rollFxOffset)
            .Field("_rollPowerupFX", &CharacterEffects::_rollPowerupFX)
            .Field("_rollPowerupStopFX", &CharacterEffects::_rollPowerupStopFX)
            .Field("_groundLayerMask", &CharacterEffects::_groundLayerMask);
    }

protected:
    void Awake() override;

private:
    static void SetActive(const Ref<GameObject>& effect, bool active);

    Ref<ParticleSystem> _rollDustFX;
    Ref<ParticleSystem> _jumpDustFX;
    glm::vec3 _rollFxOffset{0.0f};
    Ref<GameObject> _rollPowerupFX;
    Ref<GameObject> _rollPowerupStopFX;
    // Layer bits of the ground the jump dust looks for.
    int _groundLayerMask = 0;
    Ref<OnFireMeter> _onFireMeter;
};

}  // namespace brickfall
