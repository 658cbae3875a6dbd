#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brickfall {

class Engine;

// Races one level again and again, each time in a fresh game booted from the bootstrap
// scene on a progress file that stands on that level, with the autopilot at the controls
// and the level's own bots, and sums up how the races went.
class LevelRaces {
public:
    // Level l's race r is seeded with seed + l * kSeedsPerLevel + r, so a run is repeatable.
    static constexpr std::uint64_t kSeedsPerLevel = 1000;

    struct Summary {
        std::string zone;
        int races = 0;
        // Races the player finished within the frame limit.
        int finished = 0;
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

    std::filesystem::path _assets;
    std::int64_t _frameLimit;
};

}  // namespace brickfall
