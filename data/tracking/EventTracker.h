#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brickfall {

// The analytics calls the player's side makes; the tracking system implements it and is
// found through the service registry. Without one nothing is sent.
class EventTracker {
public:
    virtual void CustomEvent(std::string_view eventName,
                             const std::map<std::string, std::string>& parameters) = 0;
    virtual void ChangeBuildID(std::string_view buildId) = 0;

protected:
    ~EventTracker() = default;
};

}  // namespace brickfall
