/*
 * Acts out an ads and analytics service on the local machine. Analytics calls go straight to the
 * call log. Ad calls check the testers' switches and whether a screen is already up, and
 * interstitials also ask the pacing; the outcome is logged before a placeholder opens, and its
 * close callback logs the result. The covering screens share _showing, set after one opens and
 * reset when it closes, so that a second does not open on top. The banner is tracked separately
 * and holds nothing back.
 */
#include "sdk/TamselkitSdk.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdPlaceholder.h"
#include "sdk/PlaceholderUi.h"

namespace brickfall {
namespace {

constexpr glm::vec4 kBannerColor{0.98f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 kBannerTextColor{0.15f, 0.1f, 0.05f, 1.0f};
// The strip's share of the screen's height.
constexpr float kBannerHeight = 0.07f;

// The engine's service bag holds one object per concrete type; the service is shared with
// the rewarded videos' slot once installed.
struct TamselkitSlot {
    // Null until Of first runs. Install copies this pointer into the rewarded videos' slot, so
    // both then own the same object.
    std::shared_ptr<TamselkitSdk> sdk;
};

const char* NameOf(AdAvailability availability) {
    switch (availability) {
        case AdAvailability::Ready:
            return "Ready";
        case AdAvailability::Fails:
            return "Fails";
        case AdAvailability::NotReady:
            break;
    }
    return "NotReady";
}

// A missing cohort becomes JSON null, which keeps it apart from an empty text in the log. Both
// branches name the JSON type because a string and nullptr share no common type.
nlohmann::json CohortJson(const std::optional<std::string>& cohort) {
    return cohort ? nlohmann::json(*cohort) : nlohmann::json(nullptr);
}

}  // namespace

TamselkitSdk::TamselkitSdk(Engine& engine) : _engine(engine), _log(engine, "tamselkit") {}

TamselkitSdk& TamselkitSdk::Of(Engine& engine) {
    TamselkitSlot& slot = engine.services().Get<TamselkitSlot>();
    if (!slot.sdk) {
        slot.sdk = std::make_shared<TamselkitSdk>(engine);
    }
    return *slot.sdk;
}

TamselkitSdk& TamselkitSdk::Install(Engine& engine) {
    // This must come first: it fills the slot whose pointer the next line hands on.
    TamselkitSdk& sdk = Of(engine);
    RewardedVideos::Use(engine, engine.services().Get<TamselkitSlot>().sdk);
    return sdk;
}

double TamselkitSdk::Now() const {
    // Unscaled time keeps the pacing in real seconds when the game's time is slowed or paused.
    return _engine.time().unscaledTime();
}

void TamselkitSdk::GameStarted() {
    _pacing.GameStarted();
    _log.Append("GameStarted");
}

void TamselkitSdk::GameFinished(bool levelCompleted, float score,
                                const AnalyticsParameters& properties) {
    // The score goes through ToJson like the properties do, so 0.1f is logged as 0.1.
    _log.Append("GameFinished", {{"levelCompleted", levelCompleted},
                                 {"score", ToJson(score)},
                                 {"properties", ToJson(properties)}});
}

void TamselkitSdk::TrackCustomEvent(std::string_view eventName,
                                    const AnalyticsParameters& properties) {
    // The two nulls record that the caller chose neither value and the service's defaults apply.
    _log.Append("TrackCustomEvent", {{"eventName", eventName},
                                     {"properties", ToJson(properties)},
                                     {"eventType", nullptr},
                                     {"analyticsProviders", nullptr}});
}

void TamselkitSdk::SetInterstitialsDisplayConditions(int delayBeforeFirstInterstitial,
                                                     int delayBetweenInterstitials,
                                                     int maxGamesBetweenInterstitials,
                                                     int delayBetweenRewardedVideoAndInterstitial) {
    // The struct is filled by position from four plain ints, so this order must follow the fields
    // of Conditions; a swapped pair would still compile.
    _pacing.SetConditions({delayBeforeFirstInterstitial, delayBetweenInterstitials,
                           maxGamesBetweenInterstitials, delayBetweenRewardedVideoAndInterstitial});
    _log.Append(
        "SetInterstitialsDisplayConditions",
        {{"delayBeforeFirstInterstitial", delayBeforeFirstInterstitial},
         {"delayBetweenInterstitials", delayBetweenInterstitials},
         {"maxGamesBetweenInterstitials", maxGamesBetweenInterstitials},
         {"delayBetweenRewardedVideoAndInterstitial", delayBetweenRewardedVideoAndInterstitial}});
}

void TamselkitSdk::ShowInterstitial() {
    const std::optional<const char*> held = _pacing.Refusal(Now());
    // Only NotReady counts as unavailable. An interstitial set to Fails still opens and reports
    // its failure on closing.
    const bool shown = _interstitials != AdAvailability::NotReady && !isShowing() && !held;
    nlohmann::json arguments = {{"shown", shown}};
    // The reason is logged whenever the pacing refuses, even if something else also stood in the
    // way. A line with shown false and no heldBy therefore means that the ad was not ready or
    // another screen was up.
    if (held) {
        arguments["heldBy"] = *held;
    }
    _log.Append("ShowInterstitial", arguments);
    if (!shown) {
        return;
    }
    // The delay and the game count restart as the interstitial opens, not as it closes, and also
    // for one that is set to fail.
    _pacing.InterstitialShown(Now());
    const bool fails = _interstitials == AdAvailability::Fails;
    AdPlaceholder& placeholder = AdPlaceholder::Show(
        _engine,
        {.title = "Advertisement",
         .countdownText = "Closes in ",
         .body = fails ? "This one fails (debug switch)" : "An interstitial would play here"},
        kInterstitialSeconds, [this, fails](bool reachedEnd) {
            _showing.Reset();
            _log.Append("InterstitialClosed", {{"success", reachedEnd && !fails}});
        });
    // The mark is set after Show returns, so the callback must not run inside Show: its reset
    // would come first and the mark would be left behind.
    Cover(placeholder.gameObject());
}

void TamselkitSdk::ShowBanner() {
    // Logged ahead of the check, so a repeated call leaves a line with shown false.
    _log.Append("ShowBanner", {{"shown", !isBannerShown()}});
    if (isBannerShown()) {
        return;
    }
    // One below kSortingOrder, so 999: a canvas at the full order covers the banner.
    GameObject& banner = PlaceholderUi::Canvas(_engine, "Banner", PlaceholderUi::kSortingOrder - 1);
    // Anchors from (0, 0) to (1, 0.07) give the full width and the lowest 7% of the height.
    RectTransform& strip = PlaceholderUi::Panel(banner, "Strip", glm::vec2(0.0f),
                                                glm::vec2(1.0f, kBannerHeight), kBannerColor);
    PlaceholderUi::Label(strip.gameObject(), "Caption", "Banner ad", 40.0f, glm::vec2(0.0f),
                         glm::vec2(1.0f))
        .SetColor(kBannerTextColor);
    // No method here clears this, so while the banner stands further calls do nothing but log.
    _banner = Ref<GameObject>(&banner);
}

void TamselkitSdk::ShowPrivacySettings() {
    // Logged whether or not the screen opens; PrivacySettingsClosed follows only for one that did.
    _log.Append("ShowPrivacySettings");
    if (isShowing()) {
        return;
    }
    // There is no countdown to sit through, so the callback ignores whether the end was reached.
    AdPlaceholder& placeholder = AdPlaceholder::Show(
        _engine,
        {.title = "Privacy settings",
         .countdownText = "",
         .body = "Consent choices would be made here.\nThis build sends nothing anywhere:\n"
                 "every call stays in events.jsonl."},
        0.0f, [this](bool) {
            _showing.Reset();
            _log.Append("PrivacySettingsClosed");
        });
    Cover(placeholder.gameObject());
}

bool TamselkitSdk::IsRewardedVideoReady() const {
    // Fails counts as ready here, so that callers go on to show the video and meet the failure at
    // its end.
    const bool ready = _rewardedVideos != AdAvailability::NotReady && !isShowing();
    _log.Append("IsRewardedVideoReady", {{"ready", ready}});
    return ready;
}

void TamselkitSdk::ShowRewardedVideo(Completion onClosed) {
    // The test is repeated here because calling IsRewardedVideoReady would add a line of its own
    // to the log.
    const bool shown = _rewardedVideos != AdAvailability::NotReady && !isShowing();
    _log.Append("ShowRewardedVideo", {{"shown", shown}});
    if (!shown) {
        ShowVideoNotReady(std::move(onClosed));
        return;
    }
    // Read now and captured by the callback, so moving the switch while the video is up does not
    // change its result.
    const bool fails = _rewardedVideos == AdAvailability::Fails;
    AdPlaceholder& placeholder = AdPlaceholder::Show(
        _engine,
        {.title = "Rewarded video",
         .countdownText = "Reward in ",
         .body = fails ? "This one fails (debug switch)"
                       : "Watch to the end for the reward;\nclosing early gives none"},
        kRewardedVideoSeconds, [this, fails, onClosed = std::move(onClosed)](bool reachedEnd) {
            const bool success = reachedEnd && !fails;
            // Reset before the handler runs, so a handler that asks for another ad is not turned
            // away by the one that has just closed.
            _showing.Reset();
            // A video closed early or set to fail starts the delay before the next interstitial
            // too.
            _pacing.RewardedVideoClosed(Now());
            _log.Append("RewardedVideoClosed", {{"success", success}});
            // Calling an empty std::function throws, so a caller without a handler is passed over.
            if (onClosed) {
                onClosed(success);
            }
        });
    Cover(placeholder.gameObject());
}

// The notice is not handed to Cover: it can open while another ad is up and would then replace
// that ad's mark in _showing. It leaves the pacing alone as well.
void TamselkitSdk::ShowVideoNotReady(Completion onClosed) {
    // Asked without a video ready: a short notice, then the failure, never inside this call.
    AdPlaceholder::Show(
        _engine,
        {.title = "No video", .countdownText = "Closes in ", .body = "No rewarded video is ready"},
        kNotReadyNoticeSeconds, [onClosed = std::move(onClosed)](bool) {
            if (onClosed) {
                onClosed(false);
            }
        });
}

std::optional<std::string> TamselkitSdk::storedPlayerCohort() const {
    const PreferenceStore& preferences = PlatformServices::PreferencesOf(_engine);
    // Asking for the key first keeps a missing cohort apart from one stored as an empty text.
    if (!preferences.HasKey(kCohortKey)) {
        return std::nullopt;
    }
    return preferences.GetString(kCohortKey);
}

std::optional<std::string> TamselkitSdk::GetPlayerCohort() const {
    std::optional<std::string> cohort = storedPlayerCohort();
    _log.Append("GetPlayerCohort", {{"cohort", CohortJson(cohort)}});
    return cohort;
}

void TamselkitSdk::SetRewardedVideos(AdAvailability availability) {
    _rewardedVideos = availability;
    _log.Append("DebugSetRewardedVideos", {{"availability", NameOf(availability)}});
}

void TamselkitSdk::SetInterstitials(AdAvailability availability) {
    _interstitials = availability;
    _log.Append("DebugSetInterstitials", {{"availability", NameOf(availability)}});
}

void TamselkitSdk::SetPlayerCohort(const std::optional<std::string>& cohort) {
    PreferenceStore& preferences = PlatformServices::PreferencesOf(_engine);
    if (cohort) {
        preferences.SetString(kCohortKey, *cohort);
    } else {
        // No cohort is kept as a missing key, which storedPlayerCohort reads back as none.
        preferences.DeleteKey(kCohortKey);
    }
    preferences.Save();
    _log.Append("DebugSetPlayerCohort", {{"cohort", CohortJson(cohort)}});
}

void TamselkitSdk::Cover(GameObject& placeholder) {
    _showing = Ref<GameObject>(&placeholder);
}

bool TamselkitSdk::isShowing() const {
    return static_cast<bool>(_showing);
}

bool TamselkitSdk::isBannerShown() const {
    return static_cast<bool>(_banner);
}

}  // namespace brickfall
