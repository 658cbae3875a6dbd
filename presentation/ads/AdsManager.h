#pragma once

#include <optional>
#include <string>

#include "data/player/PlayerDataSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

// When to ask the publisher's service for ads: nothing up to `levelsWithoutAds`, then the
// banner once and an interstitial whenever the flow asks for one; the player's A/B cohort
// paces interstitials and may spare the player one after a loss.
class AdsManager : public Behaviour {
public:
    static constexpr const char* kEveryOtherLevel = "EveryOtherLevel";
    static constexpr const char* kEveryOtherLevelNoAdsOnLose = "EveryOtherLevelNoAdsOnLose";
    static constexpr const char* kNoAdsOnLose = "NoAdsOnLose";
    // The pacing passed for the paced cohorts: seconds before the first interstitial,
    // seconds between two, most games between two, seconds after a rewarded video.
    static constexpr int kDelayBeforeFirstInterstitial = 30;
    static constexpr int kDelayBetweenInterstitials = 60;
    static constexpr int kMaxGamesBetweenInterstitials = 3;
    static constexpr int kDelayAfterRewardedVideo = 5;

    static bool IsPaced(const std::optional<std::string>& cohort);
    // After a lost race or a reset; a podium place always asks.
    static bool ShowsAdsOnLose(const std::optional<std::string>& cohort);

    void ShowInterstitial();
    // The flow's interstitial after a race (a reset counts as lost), by the lose rule.
    void ShowInterstitialAfterRace(bool won);
    void CheckBanner();

    static void Describe(TypeBuilder<AdsManager>& type) {
        type.Field("levelsWithoutAds", &AdsManager::levelsWithoutAds);
    }

    int levelsWithoutAds = 3;
    // The banner has been asked for; it never is again.
    bool IsBannerShown = false;

protected:
    void Start() override;

private:
    // False without player data.
    bool IsPastLevelsWithoutAds() const;

    Ref<PlayerDataSystem> _playerData;
};

}  // namespace brickfall
