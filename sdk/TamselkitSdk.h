#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "sdk/AdAvailability.h"
#include "sdk/AnalyticsParameters.h"
#include "sdk/InterstitialPacing.h"
#include "sdk/RewardedVideos.h"
#include "sdk/ServiceCallLog.h"

namespace brickfall {

class Engine;
class GameObject;

// The publisher's ads-and-analytics service, kept local: every call becomes one line of the
// event log (service "tamselkit") with typed values, and nothing leaves the machine. Ads are
// placeholders over the game: rewarded videos and interstitials count down and close, the
// banner is a strip along the bottom, the privacy screen waits for its close control. What
// the real service decides on its own (whether an ad is ready, the player's cohort) is this
// stand-in's state, set by testers from the debug panel; the cohort is kept in the
// preference store, as the service keeps its assignment between runs.
class TamselkitSdk final : public RewardedVideos {
public:
    static constexpr float kRewardedVideoSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    // How long the notice of a video that was asked for while none was ready stays up.
    static constexpr float kNotReadyNoticeSeconds = 1.0f;
    static constexpr const char* kCohortKey = "TamselkitPlayerCohort";

    explicit TamselkitSdk(Engine& engine);
    // The engine's service, made on first use.
    static TamselkitSdk& Of(Engine& engine);
    // The engine's service, which from now on also serves the game's rewarded videos.
    static TamselkitSdk& Install(Engine& engine);

    void GameStarted();
    void GameFinished(bool levelCompleted, float score, const AnalyticsParameters& properties);
    // Sent with the service's default event type and analytics providers.
    void TrackCustomEvent(std::string_view eventName, const AnalyticsParameters& properties);

    // The pacing the service applies to interstitials from now on, in real seconds and games
    // (see InterstitialPacing); until it is set every interstitial asked for shows.
    void SetInterstitialsDisplayConditions(int delayBeforeFirstInterstitial,
                                           int delayBetweenInterstitials,
                                           int maxGamesBetweenInterstitials,
                                           int delayBetweenRewardedVideoAndInterstitial);
    void ShowInterstitial();
    void ShowBanner();
    void ShowPrivacySettings();
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo(Completion onClosed) override;
    // None when the player is in no A/B test.
    std::optional<std::string> GetPlayerCohort() const;

    // The testers' switches.
    AdAvailability rewardedVideos() const { return _rewardedVideos; }
    void SetRewardedVideos(AdAvailability availability);
    AdAvailability interstitials() const { return _interstitials; }
    void SetInterstitials(AdAvailability availability);
    // The cohort as stored, for a tester's eyes: unlike GetPlayerCohort it is no call of the
    // game's and is not logged.
    std::optional<std::string> storedPlayerCohort() const;
    // Stored at once; none takes the player out of every test.
    void SetPlayerCohort(const std::optional<std::string>& cohort);

    // A video, an interstitial or the privacy screen covers the game.
    bool isShowing() const;
    bool isBannerShown() const;

private:
    void Cover(GameObject& placeholder);
    void ShowVideoNotReady(Completion onClosed);

    Engine& _engine;
    mutable ServiceCallLog _log;
    AdAvailability _rewardedVideos = AdAvailability::Ready;
    AdAvailability _interstitials = AdAvailability::Ready;
    double Now() const;

    InterstitialPacing _pacing;
    Ref<GameObject> _showing;
    Ref<GameObject> _banner;
};

}  // namespace brickfall
