#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tracking/TrackingSystem.h"

namespace brickfall::testing {

// Writes every custom event as "event key=value ..." (keys sorted) and keeps the build id;
// the level events are left out. Added to the registry, it is the game's tracking system.
class TrackerJournal : public TrackingSystem {
public:
    std::vector<std::string> events;
    std::string buildId;
    void CustomEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + ToText(value);
        }
        events.push_back(line);
    }
    void LevelStart(std::string_view, int, AnalyticsParameters&) override {}
    void LevelComplete(std::string_view, int, AnalyticsParameters&, int) override {}
    void LevelFail(std::string_view, int, AnalyticsParameters&, int) override {}
    void ChangeBuildID(std::string_view id) override { buildId = id; }
};

}  // namespace brickfall::testing
