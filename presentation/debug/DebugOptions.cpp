/*
 * Builds the entries of the debug panel and carries out what a tester changes in the settings, the
 * player record and the ad SDK. ShowOnDebugPanel takes the one DebugOptions held in the engine's
 * service bag, and OptionSet wraps its methods in callbacks for the panel to run later. The
 * getters look their system up on each call and return a fallback when it is absent. Listeners
 * join and leave by subscription number and are notified through OnPropertyChanged.
 */
#include "presentation/debug/DebugOptions.h"

#include <optional>
#include <string>
#include <vector>

#include "data/player/LinearProgressionSystem.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/DebugOptionSet.h"
#include "engine/ui/DebugPanel.h"
#include "framework/ServiceLocator.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuState.h"
#include "presentation/ads/AdsManager.h"
#include "sdk/TamselkitSdk.h"

namespace brickfall {
namespace {

// An index into this list is cast straight to and from AdAvailability, so the order has to match
// the values of that enum.
const std::vector<std::string> kAvailabilityNames = {"Ready", "Fails", "Not ready"};
// The first slot is the label for having no cohort. CohortIndex and CohortAt both treat index 0
// apart, so it has to stay first.
const std::vector<std::string> kCohortNames = {
    DebugOptions::kNoCohort, AdsManager::kEveryOtherLevel, AdsManager::kEveryOtherLevelNoAdsOnLose,
    AdsManager::kNoAdsOnLose};

int CohortIndex(const std::optional<std::string>& cohort) {
    // Starts at 1 so that a stored cohort is never matched against the label for none:
    // kEveryOtherLevel gives 1, while an empty cohort skips the loop and gives 0.
    for (std::size_t index = 1; cohort && index < kCohortNames.size(); ++index) {
        if (kCohortNames[index] == *cohort) {
            return static_cast<int>(index);
        }
    }
    // A cohort the list doesn't name shows as unknown.
    return cohort ? -1 : 0;
}

// Reverses CohortIndex for the listed cohorts. Index 0 and anything out of range, including the -1
// for an unknown cohort, become no cohort.
std::optional<std::string> CohortAt(int index) {
    if (index <= 0 || index >= static_cast<int>(kCohortNames.size())) {
        return std::nullopt;
    }
    return kCohortNames[static_cast<std::size_t>(index)];
}

}  // namespace

// Created on first request and kept in the bag. The panel callbacks capture this object, so it has
// to outlive the option set that holds them.
DebugOptions& DebugOptions::Current(Engine& engine) {
    ServiceBag& services = engine.services();
    if (DebugOptions* options = services.Find<DebugOptions>()) {
        return *options;
    }
    return services.Emplace<DebugOptions>(engine);
}

void DebugOptions::ShowOnDebugPanel(Engine& engine) {
    if (DebugPanel* panel = DebugPanel::Of(engine)) {
        panel->SetOptions(Current(engine).OptionSet());
    }
}

// False can mean that the option is off or that there are no settings to read.
bool DebugOptions::Force60Fps() const {
    const auto* system = ServiceLocator::GetSystem<GameSettingsSystem>(_engine);
    const GameSettingsBase* settings = system ? system->SettingsBase() : nullptr;
    return settings && settings->force60Fps;
}

void DebugOptions::SetForce60Fps(bool force) {
    const auto* system = ServiceLocator::GetSystem<GameSettingsSystem>(_engine);
    if (GameSettingsBase* settings = system ? system->SettingsBase() : nullptr) {
        settings->force60Fps = force;
    }
}

// Despite its name this is the getter of the SetLevel option, with SetSetLevel as its setter; -1
// is returned when there is no player data system.
int DebugOptions::SetLevel() const {
    const auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(_engine);
    return system ? system->PlayerDataBase().LevelIdx : -1;
}

void DebugOptions::SetSetLevel(int levelId) {
    auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(_engine);
    if (!system) {
        return;
    }
    system->PlayerDataBase().SetLevelId(levelId);
    LaunchIfInMainMenu();
}

void DebugOptions::Reset() {
    if (auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(_engine)) {
        // The record's own reset keeps the attempts; a tester's fresh start has none.
        system->PlayerDataBase().ResetAttempts();
        system->ResetData();
        system->PlayerDataBase().Clean();
        // Linear progression is optional: without that system the player record is still reset and
        // the level may still be relaunched.
        if (auto* linear = ServiceLocator::GetSystem<LinearProgressionSystem>(_engine)) {
            linear->ResetProgression();
        }
        LaunchIfInMainMenu();
    }
    // Sent even when no player data system was found, so a listener cannot take the notice as
    // proof that something was cleared.
    OnPropertyChanged("");
}

void DebugOptions::LaunchIfInMainMenu() {
    const Fsm* flow = _engine.FindObjectOfType<Fsm>();
    GameManager* manager = _engine.FindObjectOfType<GameManager>();
    // The level is relaunched only from the main menu. In any other state the changed data stays
    // in place and the running level is not restarted from here. A flow without a current state
    // fails the cast and counts as not in the menu.
    if (flow && manager && dynamic_cast<const MainMenuState*>(flow->currentState())) {
        manager->ResetAndLaunchLevel();
    }
}

int DebugOptions::AddPropertyChanged(PropertyChangedHandler handler) {
    // Numbers count up and are not handed out again, so an old number cannot remove someone else's
    // later handler.
    const int subscription = _nextSubscription++;
    _propertyChanged.emplace(subscription, std::move(handler));
    return subscription;
}

void DebugOptions::RemovePropertyChanged(int subscription) {
    _propertyChanged.erase(subscription);
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName) {
    // A handler may subscribe or leave; the ones present now hear this notice.
    const std::map<int, PropertyChangedHandler> handlers = _propertyChanged;
    // Walking the copy keeps the loop valid when a handler erases itself from _propertyChanged. A
    // handler removed by an earlier one during this notice is still called this once.
    for (const auto& [subscription, handler] : handlers) {
        handler(*this, propertyName);
    }
}

std::shared_ptr<DebugOptionSet> DebugOptions::OptionSet() {
    auto options = std::make_shared<DebugOptionSet>();
    options->AddBool(BASE_SETTINGS_CATEGORY, "Force60Fps",
                     {[this] { return Force60Fps(); }, [this](bool on) { SetForce60Fps(on); }});
    options->AddInt(PLAYER_DATA_CATEGORY, "SetLevel",
                    {[this] { return SetLevel(); }, [this](int id) { SetSetLevel(id); }});
    options->AddAction(PLAYER_DATA_CATEGORY, "Reset", [this] { Reset(); });
    // Capturing this reference by reference binds the callbacks to the SDK object, not to the
    // local name, so they remain usable after the function returns for as long as the SDK lives.
    TamselkitSdk& sdk = TamselkitSdk::Of(_engine);
    options->AddEnum(
        ADS_CATEGORY, "Rewarded videos",
        {kAvailabilityNames, [&sdk] { return static_cast<int>(sdk.rewardedVideos()); },
         [&sdk](int index) { sdk.SetRewardedVideos(static_cast<AdAvailability>(index)); }});
    options->AddEnum(
        ADS_CATEGORY, "Interstitials",
        {kAvailabilityNames, [&sdk] { return static_cast<int>(sdk.interstitials()); },
         [&sdk](int index) { sdk.SetInterstitials(static_cast<AdAvailability>(index)); }});
    // Shows the stored cohort, where AdsManager asks for GetPlayerCohort; as the label says, a
    // choice made here is meant for the next start.
    options->AddEnum(ADS_CATEGORY, "Cohort (next start)",
                     {kCohortNames, [&sdk] { return CohortIndex(sdk.storedPlayerCohort()); },
                      [&sdk](int index) { sdk.SetPlayerCohort(CohortAt(index)); }});
    options->AddAction(ADS_CATEGORY, "Privacy settings", [&sdk] { sdk.ShowPrivacySettings(); });
    // To look at the placeholders without playing to an offer; the game hears nothing.
    options->AddAction(ADS_CATEGORY, "Show a rewarded video",
                       [&sdk] { sdk.ShowRewardedVideo({}); });
    // Goes straight to the SDK, past the level and lose rules of AdsManager, so it can be tried at
    // any level.
    options->AddAction(ADS_CATEGORY, "Show an interstitial", [&sdk] { sdk.ShowInterstitial(); });
    return options;
}

}  // namespace brickfall
