/*
 * Holds the powerup tuning as one flat record, with the initializers as code defaults and Describe
 * as the link to designer data. The values are grouped by powerup through their name prefixes
 * rather than nested records. The choice of a forced type and the switch for bots concern powerups
 * as a whole.
 */
#pragma once

#include <string>
#include <vector>

#include "data/settings/PowerupType.h"
#include "engine/anim/Gradient.h"
#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// Tuning of the five powerups.
class PowerupSettingsBase {
public:
    // Starts as NONE, the enum value that stands for no powerup.
    PowerupType forcedPowerupType = PowerupType::NONE;
    float powerupRollDuration = 5.0f;
    float powerupRollInvincibilityAfter = 0.5f;
    // Equal to powerupBoulderSpeed by default, yet a separate field: changing one leaves the other
    // at 550. The on-fire roll in OtherSettingsBase defaults to 150.
    float powerupRollSpeed = 550.0f;
    float powerupRollAnimationSpeed = 1.75f;
    // Nearly three times the ordinary jumpForce of 9.15 in OtherSettingsBase. This key is written
    // "JetPack" while the other two have "Jetpack", so copy the spelling exactly into data.
    float powerupJetPackJumpForce = 27.0f;
    float powerupJetpackInvincibilityAfterLanding = 0.5f;
    Gradient powerupJetpackTrajectoryGradient;
    float powerupHitBarDuration = 5.0f;
    glm::vec3 powerupHitBarOffsetPosition{0.0f, 0.54f, 0.39f};
    float powerupFreezeDuration = 5.0f;
    float powerupBoulderSpeed = 550.0f;
    float powerupBoxRespawnDelay = 2.0f;
    // Whether bots take the powerups of the stars they pass, by the player's grant table
    // (and the stars of the bot lines are laid out for them); off, a bot only uses a star up.
    bool botsUsePowerups = false;

    // Every member is listed, so a new one belongs here too; left out, it would stay at its
    // initializer whatever the data says.
    static void Describe(TypeBuilder<PowerupSettingsBase>& type) {
        type.Field("forcedPowerupType", &PowerupSettingsBase::forcedPowerupType)
            .Field("powerupRollDuration", &PowerupSettingsBase::powerupRollDuration)
            .Field("powerupRollInvincibilityAfter",
                   &PowerupSettingsBase::powerupRollInvincibilityAfter)
            .Field("powerupRollSpeed", &PowerupSettingsBase::powerupRollSpeed)
            .Field("powerupRollAnimationSpeed", &PowerupSettingsBase::powerupRollAnimationSpeed)
            .Field("powerupJetPackJumpForce", &PowerupSettingsBase::powerupJetPackJumpForce)
            .Field("powerupJetpackInvincibilityAfterLanding",
                   &PowerupSettingsBase::powerupJetpackInvincibilityAfterLanding)
            .Field("powerupJetpackTrajectoryGradient",
                   &PowerupSettingsBase::powerupJetpackTrajectoryGradient)
            .Field("powerupHitBarDuration", &PowerupSettingsBase::powerupHitBarDuration)
            .Field("powerupHitBarOffsetPosition", &PowerupSettingsBase::powerupHitBarOffsetPosition)
            .Field("powerupFreezeDuration", &PowerupSettingsBase::powerupFreezeDuration)
            .Field("powerupBoulderSpeed", &PowerupSettingsBase::powerupBoulderSpeed)
            .Field("powerupBoxRespawnDelay", &PowerupSettingsBase::powerupBoxRespawnDelay)
            .Field("botsUsePowerups", &PowerupSettingsBase::botsUsePowerups);
    }
};

}  // namespace brickfall
