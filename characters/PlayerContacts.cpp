/*
 * Decides what a physical contact means for the player and updates state, invincibility and the
 * on-fire meter to match. Ground contacts end in OnGroundHit, building contacts in OnObstacleHit.
 * The order of the checks matters, because the jetpack and the obstacle flag are settled before
 * the landing itself is handled.
 */
#include "characters/PlayerContacts.h"

#include "characters/OldPlayerController.h"
#include "characters/OnFireMeter.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/physics/Collision.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/ScreenShaker.h"
#include "world/BuildingController.h"

namespace brickfall {

void PlayerContacts::OnGroundContact(OldPlayerController& player, const Collision& collision) {
    // A jetpack flight ends where it comes down, also one a freeze cut short: its invincibility
    // would otherwise last until the next landing.
    const bool jetpackLanding = player.IsJumpingWithJetpack();
    // The landing is noted before LandJetpack runs, because the on-fire check below still needs to
    // know of it.
    if (jetpackLanding) {
        player.LandJetpack();
        player._timeInvincible = player._powerupSettings->powerupJetpackInvincibilityAfterLanding;
    }
    if (player._state == CharacterController::States::JUMPING) {
        // A jetpack landing earns no on-fire step, though it clears the obstacle flag below like
        // any other landing.
        if (!jetpackLanding && player._haveObstacleInFront) {
            for (const ContactPoint& contact : collision.contacts) {
                // A level normal means a vertical face: (0, 0, -1) counts as a wall, (0, 1, 0) as
                // ground. One such contact is enough to deny the on-fire step.
                if (contact.normal.y == 0.0f) {
                    // Landed against a wall, not over the building.
                    player._haveObstacleInFront = false;
                    player.OnGroundHit(true);
                    return;
                }
            }
            if (OnFireMeter* meter = player._onFireMeter.Get()) {
                meter->IncreaseOnFire();
            }
        }
        player._haveObstacleInFront = false;
    }
    // Rolling is restored before OnGroundHit, which therefore no longer finds the after-fall
    // state.
    if (player._state == CharacterController::States::AFTER_FALL_IN_HOLE) {
        player._timeInvincible = 0.0f;
        player._state = CharacterController::States::ROLLING;
    }
    player.OnGroundHit(true);
}

void PlayerContacts::OnObstacleContact(OldPlayerController& player, GameObject& contact) {
    BuildingController* building = OldPlayerController::GetBuildingController(contact);
    // Further contacts with a building already touched cause no second shake, meter loss or
    // tracking event.
    if (!building || building->isTouched()) {
        return;
    }
    // Read once before the hit, so the hit and the meter go by the same answer. It is passed on as
    // onFire.
    const bool invincible = player._timeInvincible > 0.0f;
    OnBuildingHit(player, contact, invincible, false);
    if (!invincible) {
        if (OnFireMeter* meter = player._onFireMeter.Get()) {
            meter->DecreaseOnFireAfterKnockdown();
        }
        player.SendObstacleHitTracking(building->gameObject().name());
    }
}

void PlayerContacts::OnBuildingHit(OldPlayerController& player, GameObject& contact, bool onFire,
                                   bool finishLine) {
    if (HapticController* haptics = player._hapticController.Get()) {
        haptics->AddHeavyImpact();
    }
    if (ScreenShaker* shaker = player._screenShaker.Get()) {
        shaker->Shake(false);
    }
    // Ends the slow motion and drops the input before the hit is handled, so no aim outlives the
    // collision.
    player._aiming.EndAim(player);
    player.OnObstacleHit(contact, onFire, finishLine);
}

}  // namespace brickfall
