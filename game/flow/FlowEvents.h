#pragma once

#include <string_view>

#include "sdk/AnalyticsParameters.h"

namespace brickfall {

class Engine;
class PlayerDataBase;
class TrackingSystem;

// The analytics the flow sends about each race, through the tracking system when one is
// registered; without one nothing is sent.
class FlowEvents {
public:
    using Parameters = AnalyticsParameters;

    // "level_num" only.
    static Parameters Level(const PlayerDataBase& playerData);
    // "level_num", "num_total_games" and "num_attempts_this_level".
    static Parameters Race(const PlayerDataBase& playerData);
    static void Send(Engine& engine, std::string_view eventName, const Parameters& parameters);
    // "game_start", then the level's start with the same dictionary, named by the level.
    static void SendRaceStart(Engine& engine, const PlayerDataBase& playerData);
    // "game_end" with the race's result, then the level's completion (when won) or failure
    // with the same dictionary, named by the level id.
    static void SendRaceEnd(Engine& engine, const PlayerDataBase& playerData, int position,
                            bool won, float duration);

private:
    static TrackingSystem* Tracker(Engine& engine);
};

}  // namespace brickfall
