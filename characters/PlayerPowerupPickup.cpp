/*
 * Chooses a powerup and hands it to the player after a delay. Stars and the start booster choose
 * differently, but both start the PowerupPickup coroutine, which cheers first, waits, and then
 * activates. The work is spread over time, so the player's state may have changed between the
 * choice and the activation.
 */
#include "characters/PlayerPowerupPickup.h"

#include <array>

#include "characters/OldPlayerController.h"
#include "characters/PlayerHud.h"
#include "characters/PowerupStar.h"
#include "characters/RaceInfo.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

namespace brickfall {
namespace {

// FREEZE stands twice, so an even draw gives it 2 chances in 5 and each other powerup 1 in 5.
constexpr std::array<PowerupType, 5> kBoosterPowerups{PowerupType::ROLL, PowerupType::JETPACK,
                                                      PowerupType::BOULDER, PowerupType::FREEZE,
                                                      PowerupType::FREEZE};

// Interfaces such as PowerupStar are not component types themselves, so each component is cast in
// turn. The first match wins; null means none implements it.
template <class Interface>
Interface* FindImplementation(GameObject& object) {
    for (Component* component : object.GetComponents<Component>()) {
        if (auto* found = dynamic_cast<Interface*>(component)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void PlayerPowerupPickup::LeaveStar(OldPlayerController& player, Collider& star) {
    // The powerup tutorial keeps this ROLL and never asks the star.
    PowerupType type = PowerupType::ROLL;
    if (!player._powerupTutorialEnabled) {
        const auto* source = FindImplementation<PowerupStar>(star.gameObject());
        if (!source) {
            return;
        }
        // Without standings the player is treated as first in a race of one. A star object without
        // a PowerupStar gives nothing at all.
        const auto* standings = dynamic_cast<const RaceInfo*>(player._raceInfoProvider.Get());
        type = standings ? source->GetPowerupType(standings->GetPlayerRacePosition(),
                                                  standings->GetAmountOfRaceParticipants())
                         : source->GetPowerupType(1, 1);
    }
    player.StartCoroutine(PowerupPickup(player, type, OldPlayerController::kStarPickupDelay),
                          "PowerupPickup");
}

// The type is fixed when the coroutine starts; only its activation waits.
Coroutine PlayerPowerupPickup::PowerupPickup(OldPlayerController& player, PowerupType powerupType,
                                             float timeToWait) {
    if (PlayerHud* screens = player.hud()) {
        screens->ShowCheering(powerupType);
    }
    co_await WaitForSeconds{timeToWait};
    player.OnPowerupPicked(powerupType);
    if (powerupType == PowerupType::ROLL) {
        // Replaces whatever invincibility was left instead of adding to it. A roll of 5 seconds
        // with 1 second after it gives 6, counted from the activation.
        player._timeInvincible = player._powerupSettings->powerupRollDuration +
                                 player._powerupSettings->powerupRollInvincibilityAfter;
        // Presses are ignored from now on, so an aim under way (its slow motion with it)
        // and a hint waiting for a press end here: the roll jumps by itself.
        player._hints.EndTutorialHint(player);
        player._aiming.EndAim(player);
    }
}

// Two waits follow each other: with a delay of 2 seconds the draw and the cheering come at 2, and
// the powerup itself kBoosterPickupDelay later.
Coroutine PlayerPowerupPickup::UsePowerUpCoroutine(OldPlayerController& player, float delay) {
    co_await WaitForSeconds{delay};
    const auto pick = player.engine().random().Range(0, static_cast<int>(kBoosterPowerups.size()));
    player.StartCoroutine(PowerupPickup(player, kBoosterPowerups[static_cast<std::size_t>(pick)],
                                        OldPlayerController::kBoosterPickupDelay),
                          "PowerupPickup");
}

}  // namespace brickfall
