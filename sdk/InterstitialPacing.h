#pragma once

#include <optional>

namespace brickfall {

// The publisher's own rules for interstitials, once the game has passed its conditions: none
// in the run's first seconds, then a least time between two unless enough games have started
// since the last one, and none right after a rewarded video. Times are real seconds since the
// run began. Without conditions every interstitial may show.
class InterstitialPacing {
public:
    struct Conditions {
        int delayBeforeFirstInterstitial = 0;
        int delayBetweenInterstitials = 0;
        int maxGamesBetweenInterstitials = 0;
        int delayBetweenRewardedVideoAndInterstitial = 0;
    };

    void SetConditions(const Conditions& conditions) { _conditions = conditions; }
    void GameStarted() { ++_gamesSinceInterstitial; }
    void RewardedVideoClosed(double now) { _lastRewardedVideo = now; }
    void InterstitialShown(double now);
    // None when one may show now, else the rule that holds it back.
    std::optional<const char*> Refusal(double now) const;

private:
    std::optional<Conditions> _conditions;
    std::optional<double> _lastInterstitial;
    std::optional<double> _lastRewardedVideo;
    int _gamesSinceInterstitial = 0;
};

}  // namespace brickfall
