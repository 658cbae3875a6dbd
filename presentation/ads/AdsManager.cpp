/*
 * Decides from the player's level and A/B cohort which ad requests reach the SDK. Start fetches
 * the player data, sets the pacing and tries the banner; later requests pass the same level check.
 * Until Start has run there is no player data, so nothing is requested.
 */
#include "presentation/ads/AdsManager.h"

#include "framework/ServiceLocator.h"
#include "sdk/BuiltinAnalytics.h"
#include "sdk/TamselkitSdk.h"

namespace brickfall {

bool AdsManager::IsPaced(const std::optional<std::string>& cohort) {
    // An empty cohort equals neither name, so a player without one is not paced and, by
    // ShowsAdsOnLose, still gets ads after a loss.
    return cohort == kEveryOtherLevel || cohort == kEveryOtherLevelNoAdsOnLose;
}

bool AdsManager::ShowsAdsOnLose(const std::optional<std::string>& cohort) {
    return cohort != kNoAdsOnLose && cohort != kEveryOtherLevelNoAdsOnLose;
}

void AdsManager::Start() {
    _playerData = Ref<PlayerDataSystem>(ServiceLocator::GetSystem<PlayerDataSystem>(engine()));
    TamselkitSdk& sdk = TamselkitSdk::Of(engine());
    const std::optional<std::string> cohort = sdk.GetPlayerCohort();
    if (IsPaced(cohort)) {
        sdk.SetInterstitialsDisplayConditions(
            kDelayBeforeFirstInterstitial, kDelayBetweenInterstitials,
            kMaxGamesBetweenInterstitials, kDelayAfterRewardedVideo);
    }
    // Has to follow the fetch of _playerData, which its level check reads.
    CheckBanner();
    if (cohort) {
        BuiltinAnalytics::Of(engine()).CustomEvent("ABTest", {{"Name", *cohort}});
    }
}

bool AdsManager::IsPastLevelsWithoutAds() const {
    const PlayerDataSystem* players = _playerData.Get();
    // With levelsWithoutAds at 3, level 3 is still free of ads and level 4 is the first with them.
    return players && players->PlayerDataBase().Level > levelsWithoutAds;
}

void AdsManager::ShowInterstitial() {
    if (IsPastLevelsWithoutAds()) {
        TamselkitSdk::Of(engine()).ShowInterstitial();
    }
}

void AdsManager::ShowInterstitialAfterRace(bool won) {
    // A win skips the cohort rule but not the level check inside ShowInterstitial.
    if (won || ShowsAdsOnLose(TamselkitSdk::Of(engine()).GetPlayerCohort())) {
        ShowInterstitial();
    }
}

void AdsManager::CheckBanner() {
    // A call that comes too early leaves the flag unset, so a later one can still bring up the
    // banner.
    if (IsBannerShown || !IsPastLevelsWithoutAds()) {
        return;
    }
    TamselkitSdk::Of(engine()).ShowBanner();
    IsBannerShown = true;
}

}  // namespace brickfall
