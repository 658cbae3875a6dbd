#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brickfall {

class Autopilot;
class Engine;

// Races one level again and again, each time in a fresh game booted from the bootstrap
// scene on a progress file that stands on that level, with the autopilot at the controls
// aiming as a median player does and the level's own bots, and sums up how the races went.
// A death (from level 4 on) ends the race there as a loss, as the crash menu's restart
// counts it.
class LevelRaces {
public:
    // Level l's race r is seeded with seed + l * kSeedsPerLevel + r, so a run is repeatable.
    static constexpr std::uint64_t kSeedsPerLevel = 1000;
    // A median player's leap: its angle is off the building's bot range by up to this many
    // degrees each way (the autopilot's aim spread), as a bot of that deviation leaps.
    static constexpr float kMedianPlayerAimSpread = 2.0f;

    struct Summary {
        std::string zone;
        int races = 0;
        // Races the player finished within the frame limit, and those it died in.
        int finished = 0;
        int deaths = 0;
        // Deaths by where they came: the player's z and the chunk of the building it last
        // aimed at ("z 109 past RollingChunk").
        std::map<std::string, int> deathsAt;
        int wins = 0;
        // Per racing line (0 the player's): racers that raced on it and those that crossed the
        // finish line themselves before the race ended.
        std::vector<int> racers;
        std::vector<int> finishers;
        double slowestRace = 0.0;
    };

    LevelRaces(std::filesystem::path assets, std::int64_t frameLimitPerRace);

    Summary Race(int levelId, int races, std::uint64_t seed) const;

private:
    void RaceOnce(int levelId, std::uint64_t seed, const std::filesystem::path& dataDir,
                  Summary& summary) const;
    static void Count(const Engine& engine, Summary& summary);
    static std::string DeathPlace(const Autopilot& pilot, const Engine& engine);

    std::filesystem::path _assets;
    std::int64_t _frameLimit;
};

}  // namespace brickfall
