#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brickfall {

class Engine;
class PlayerDataBase;

// The analytics the flow sends about each race, through the tracking system when one is
// registered; without one nothing is sent.
class FlowEvents {
public:
    using Parameters = std::map<std::string, std::string>;

    // "level_num" only.
    static Parameters Level(const PlayerDataBase& playerData);
    // "level_num", "num_total_games" and "num_attempts_this_level".
    static Parameters Race(const PlayerDataBase& playerData);
    static void Send(Engine& engine, std::string_view eventName, const Parameters& parameters);
};

}  // namespace brickfall
