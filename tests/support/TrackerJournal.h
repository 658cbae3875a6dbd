#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/tracking/EventTracker.h"
#include "framework/System.h"

namespace brickfall::testing {

// Writes every analytics call as "event key=value ...".
class TrackerJournal : public System, public EventTracker {
public:
    std::vector<std::string> events;
    std::string buildId;
    void CustomEvent(std::string_view name,
                     const std::map<std::string, std::string>& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        events.push_back(line);
    }
    void ChangeBuildID(std::string_view id) override { buildId = id; }
};

}  // namespace brickfall::testing
