/*
 * Tests the conditions in a fixed order and names the first that refuses; showing an interstitial
 * restarts both its clock and its game count.
 */
#include "sdk/InterstitialPacing.h"

namespace brickfall {

void InterstitialPacing::InterstitialShown(double now) {
    _lastInterstitial = now;
    _gamesSinceInterstitial = 0;
}

std::optional<const char*> InterstitialPacing::Refusal(double now) const {
    if (!_conditions) {
        return std::nullopt;
    }
    if (now < _conditions->delayBeforeFirstInterstitial) {
        return "delayBeforeFirstInterstitial";
    }
    if (_lastRewardedVideo &&
        now - *_lastRewardedVideo < _conditions->delayBetweenRewardedVideoAndInterstitial) {
        return "delayBetweenRewardedVideoAndInterstitial";
    }
    // Either enough time or enough games lifts this rule: with a delay of 60 and a maximum of 3,
    // an interstitial 20 seconds ago refuses after two games but not after three.
    if (_lastInterstitial && now - *_lastInterstitial < _conditions->delayBetweenInterstitials &&
        _gamesSinceInterstitial < _conditions->maxGamesBetweenInterstitials) {
        return "delayBetweenInterstitials";
    }
    return std::nullopt;
}

}  // namespace brickfall
