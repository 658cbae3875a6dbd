#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "characters/powerups/PowerupFreezeController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "data/settings/PowerupType.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class CharacterController;
class PowerupHitBarController;

// A racer's powerups, on the racer's root beside its controller: the jetpack and ice looks it
// carries, the hit bar and boulder templates it launches, what each picked powerup does to
// the racer and to the field, and which powerups the racer picked this level. A racer
// without one picks nothing up and cannot be frozen.
class RacerPowerups : public Behaviour {
public:
    static constexpr float kRollStopFxTime = 2.0f;

    // What a picked powerup does (the racer's OnPowerupPicked); one that starts is heard at
    // the racer.
    void Grant(CharacterController& racer, PowerupType type);
    // An opponent's FREEZE; a racer that is frozen already or has finished stays as it is.
    void Freeze(CharacterController& racer);
    // The ROLL powerup's looks go and its stop burst shows for a moment.
    void StopRollLook();
    void DisableRollPowerupStopFX();
    // The jetpack, the hit bar and the ice (thawing the racer, back to rolling unless it
    // reached the finish line) end; so do the ROLL powerup's looks.
    void EndAll(CharacterController& racer, bool finishLine);
    void StopJetpack(CharacterController& racer);
    void StopHitBar(CharacterController& racer);
    void StopFreeze(bool finishLine);
    // The racer takes off (the hit bar hides, a jetpack jump boosts) and lands (the bar
    // comes back).
    void OnJump(const CharacterController& racer);
    void OnLanding(const CharacterController& racer);
    // A new level: whatever was still running ends without any of its looks or effects.
    void ResetForNewLevel(CharacterController& racer);

    PowerupJetpackController* jetpack() const;
    PowerupFreezeController* ice() const;
    // Picked this level, in order (NONE left out).
    const std::vector<PowerupType>& used() const { return _used; }

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<RacerPowerups>& type) {
        type.Field("_powerupHitBarPrefab", &RacerPowerups::_powerupHitBarPrefab)
            .Field("_powerupFreeze", &RacerPowerups::_powerupFreeze)
            .Field("_powerupBoulderPrefab", &RacerPowerups::_powerupBoulderPrefab)
            .Field("_powerupJetpack", &RacerPowerups::_powerupJetpack);
    }

private:
    static PowerupHitBarController* HitBarOf(const CharacterController& racer);
    static const char* CueOf(PowerupType type);
    // Each is false when the powerup changed nothing.
    bool StartPowerup(CharacterController& racer, PowerupType type);
    void StartRoll(CharacterController& racer);
    bool CarryJetpack(CharacterController& racer);
    bool FreezeOthers(CharacterController& racer);
    bool LaunchBoulder(const glm::vec3& at);
    bool CarryHitBar(CharacterController& racer);

    TemplateRef _powerupHitBarPrefab;
    Ref<PowerupFreezeController> _powerupFreeze;
    TemplateRef _powerupBoulderPrefab;
    Ref<PowerupJetpackController> _powerupJetpack;
    std::vector<PowerupType> _used;
};

}  // namespace brickfall
