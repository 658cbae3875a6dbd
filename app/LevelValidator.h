#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace brickfall {

// brickfall --validate-levels [--assets DIR] [--seed S] [--races N]: lays every level of the
// shipped settings and inspects its track (TrackInspection), races it N times with the
// autopilot and the level's bots (LevelRaces), and prints one line per level, then the
// player's win rate over the first ten levels and over the rest, then every building's jump
// window (JumpWindows). Exit status 1 names every level that fails (a problem on its track,
// or a race the player did not finish) and every building whose bot range leaves its window.
class LevelValidator {
public:
    static constexpr const char* kFlag = "--validate-levels";
    static constexpr int kDefaultRaces = 5;
    // The first levels a player meets, whose win rate is given on its own.
    static constexpr int kFirstLevels = 10;

    struct Options {
        std::optional<std::filesystem::path> assets;
        std::uint64_t seed = 1;
        int races = kDefaultRaces;
    };

    // The arguments after the flag; none (with `error` set) for a wrong one.
    static std::optional<Options> Parse(const std::vector<std::string>& arguments,
                                        std::string& error);
    // The whole run; `arguments` hold the flag among the others.
    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static int Run(const std::filesystem::path& assets, const Options& options, std::ostream& out,
                   std::ostream& err);

private:
    struct Tally {
        int races = 0;
        int wins = 0;
        std::string Rate() const;
    };

    static int LevelCount(const std::filesystem::path& assets, std::ostream& err);
    static std::vector<std::string> Inspect(const std::filesystem::path& assets, int levelId);
};

}  // namespace brickfall
