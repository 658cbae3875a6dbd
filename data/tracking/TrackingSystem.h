#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/tracking/ITracker.h"
#include "engine/assets/TypeBuilder.h"
#include "framework/System.h"

namespace brickfall {

// The one entry point of the game's analytics: hands each call, with the same arguments,
// to every tracker in turn. The trackers are made by the first call, from the switches as
// they stand then: the publisher's first (on unless a designer turns it off), then the
// engine's built-in analytics and the progression service when switched on.
class TrackingSystem : public System, public ITracker {
public:
    void ScreenVisit(std::string_view screenName) override;
    void LevelStart(std::string_view levelId, int levelNumber,
                    AnalyticsParameters& parameters) override;
    void LevelComplete(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                       int score) override;
    void LevelFail(std::string_view levelId, int levelNumber, AnalyticsParameters& parameters,
                   int score) override;
    void CustomEvent(std::string_view eventName, const AnalyticsParameters& eventData) override;

    // The progression service's build identifier; leaves the trackers alone.
    virtual void ChangeBuildID(std::string_view buildID);
    void Initialize();
    std::size_t trackerCount() const { return _trackers.size(); }

    static void Describe(TypeBuilder<TrackingSystem>& type) {
        type.Field("_enableTamselkitAnalytics", &TrackingSystem::_enableTamselkitAnalytics)
            .Field("_enableBuiltinAnalytics", &TrackingSystem::_enableBuiltinAnalytics)
            .Field("_enableProgressionAnalytics", &TrackingSystem::_enableProgressionAnalytics);
    }

private:
    template <class Call>
    void ForEachTracker(Call&& call);

    bool _enableTamselkitAnalytics = true;
    bool _enableBuiltinAnalytics = false;
    bool _enableProgressionAnalytics = false;
    std::vector<std::unique_ptr<ITracker>> _trackers;
};

}  // namespace brickfall
