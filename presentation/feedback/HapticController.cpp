/*
 * Turns a requested impact strength or a ready pattern into device pulses. The three impact
 * methods look up the first settings pattern of their strength and pass it to AddHaptic, which
 * checks the player's haptics option and the pulse kind before starting a coroutine. The settings
 * are bound in Start, so impacts by strength need Start to have run.
 */
#include "presentation/feedback/HapticController.h"

#include <algorithm>
#include <string>

#include "data/player/PlayerOptions.h"
#include "data/settings/FeedbackSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void HapticController::Start() {
    _feedbackSettings = SettingsOf<FeedbackSettingsSystem>(engine());
}

void HapticController::AddLightImpact() {
    PlayFirstOf(HapticDuration::Light);
}

void HapticController::AddMediumImpact() {
    PlayFirstOf(HapticDuration::Medium);
}

void HapticController::AddHeavyImpact() {
    PlayFirstOf(HapticDuration::Heavy);
}

void HapticController::AddHaptic(const HapticData& pattern) {
    if (!PlayerOptions::IsOn(engine(), PlayerOption::Haptics)) {
        return;
    }
    // None is the highest kind accepted, so the valid range includes both 0 and kLastKind.
    constexpr int kLastKind = static_cast<int>(HapticPulse::None);
    if (pattern.HapticType < 0 || pattern.HapticType > kLastKind) {
        Log::Error("Haptic pattern has HapticType " + std::to_string(pattern.HapticType) +
                       ", not a pulse kind (0 to " + std::to_string(kLastKind) + ")",
                   this);
        return;
    }
    StartCoroutine(PlayPattern(pattern), "Haptic");
}

void HapticController::PlayFirstOf(HapticDuration strength) {
    const auto& patterns = _feedbackSettings->hapticData;
    // Among patterns of equal strength the earliest in the settings list wins.
    const auto found = std::ranges::find(patterns, strength, &HapticData::HapticDuration);
    if (found != patterns.end()) {
        AddHaptic(*found);
    }
}

// Takes the pattern by value because the coroutine outlives the call that handed it over. An
// IterationNumber of 3 gives three pulses with a frame's wait after each; zero or less gives none.
Coroutine HapticController::PlayPattern(HapticData pattern) {
    Haptics& haptics = Haptics::Of(engine());
    const auto kind = static_cast<HapticPulse>(pattern.HapticType);
    for (int pulse = 0; pulse < pattern.IterationNumber; ++pulse) {
        haptics.Play(kind);
        co_await NextFrame();
    }
    co_await NextFrame();
}

}  // namespace brickfall
