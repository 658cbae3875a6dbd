/*
 * Checks every shipped level and building and turns the findings into a printed report and an exit
 * status. Main parses the arguments and finds the assets folder, then Run takes the levels in id
 * order: Inspect lays the track and lists its problems, LevelRaces plays it, and one line is
 * printed. Run goes on after a failure, so a single run reports them all. Once the levels are done
 * it prints the win rates and measures the jump windows, and any failing level or building makes
 * the status 1.
 */
#include "app/LevelValidator.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/GameAssets.h"
#include "app/JumpWindows.h"
#include "app/LaunchOptions.h"
#include "app/LevelPreview.h"
#include "app/LevelRaces.h"
#include "app/TrackInspection.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "game/level/LevelController.h"

namespace brickfall {
namespace {

// Adding half the divisor rounds to the nearest whole number: 2 of 3 gives (200 + 1) / 3 = 67%. A
// zero total gives "-" instead of dividing by it.
std::string Percent(int part, int whole) {
    return whole > 0 ? std::to_string((100 * part + whole / 2) / whole) + "%" : "-";
}

// A race the player died in ended as a loss; one that ran out of frames never ended.
bool Passes(const LevelRaces::Summary& races, const std::vector<std::string>& problems) {
    // With 5 races, 3 finished and 1 death, the sum is 4, so one race got stuck and the level
    // fails. Requiring at least one race fails a level whose races could not be started.
    return problems.empty() && races.races > 0 && races.finished + races.deaths == races.races;
}

// " (2 at KeepChunk, 1 at a hole)"; nothing without deaths.
std::string DeathPlaces(const LevelRaces::Summary& races) {
    // The first entry opens the bracket and later ones add a comma. The map sorts by its text
    // keys, so the places are not in order of frequency.
    std::string places;
    for (const auto& [place, deaths] : races.deathsAt) {
        places += (places.empty() ? " (" : ", ") + std::to_string(deaths) + " at " + place;
    }
    return places.empty() ? places : places + ")";
}

// Shows the level number, counted from 1, next to the id, counted from 0.
std::string LevelLine(int levelId, const LevelRaces::Summary& races,
                      const std::vector<std::string>& problems) {
    std::ostringstream line;
    line << "level " << levelId + 1 << " (id " << levelId << ", "
         << (races.zone.empty() ? "?" : races.zone) << "): ";
    line << (Passes(races, problems) ? "ok" : "FAILS");
    for (const std::string& problem : problems) {
        line << "; " << problem;
    }
    line << "; finished " << races.finished << " of " << races.races << ", died in " << races.deaths
         << DeathPlaces(races) << "; win rate " << Percent(races.wins, races.races) << "; lines";
    // Both vectors are sized together in LevelRaces::Count, so one index serves for both. They are
    // empty when no race reached the end screen, and then no line is listed.
    for (std::size_t lane = 0; lane < races.racers.size(); ++lane) {
        line << (lane == 0 ? " " : ", ") << lane << " "
             << Percent(races.finishers[lane], races.racers[lane]);
    }
    char slowest[48];
    std::snprintf(slowest, sizeof slowest, "; slowest race %.1f s", races.slowestRace);
    line << slowest;
    return line.str();
}

}  // namespace

// Six wins in ten races read "60% (6 wins in 10 races)".
std::string LevelValidator::Tally::Rate() const {
    return Percent(wins, races) + " (" + std::to_string(wins) + " wins in " +
           std::to_string(races) + " races)";
}

std::optional<LevelValidator::Options> LevelValidator::Parse(
    const std::vector<std::string>& arguments, std::string& error) {
    // The launcher's own parser reads the values; only these three may be given here.
    std::vector<std::string> launch;
    // The flag may stand anywhere among the options and is skipped.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == kFlag) {
            continue;
        }
        if (argument != "--assets" && argument != "--seed" && argument != "--races") {
            error = "unknown argument '" + argument + "' for " + std::string(kFlag);
            return std::nullopt;
        }
        launch.push_back(argument);
        // The value is taken along with its option, so the loop doesn't examine it as an argument.
        // An option at the very end is passed on alone, which leaves the missing value to
        // LaunchOptions::Parse.
        if (index + 1 < arguments.size()) {
            launch.push_back(arguments[++index]);
        }
    }
    launch.push_back("--headless");
    const std::optional<LaunchOptions> parsed = LaunchOptions::Parse(launch, error);
    if (!parsed) {
        return std::nullopt;
    }
    Options options;
    options.assets = parsed->assetsDir;
    // An option that wasn't given keeps the default from Options: seed 1 and 5 races.
    options.seed = parsed->seed.value_or(options.seed);
    options.races = parsed->races.value_or(options.races);
    return options;
}

// Returns 2 for wrong arguments and 1 when there is no assets folder; otherwise the status comes
// from Run.
int LevelValidator::Main(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err) {
    std::string error;
    const std::optional<Options> options = Parse(arguments, error);
    if (!options) {
        err << "brickfall: " << error << "\n"
            << "usage: brickfall " << kFlag << " [--assets DIR] [--seed S] [--races N]\n";
        return 2;
    }
    // A folder named with --assets is final: if it doesn't exist the run stops and the default
    // folder is not tried.
    const auto assets = options->assets ? options->assets : GameAssets::DefaultFolder();
    if (!assets || !std::filesystem::is_directory(*assets)) {
        err << "brickfall: no assets folder "
            << (assets ? "at " + assets->string() : std::string("found; pass --assets DIR"))
            << "\n";
        return 1;
    }
    return Run(*assets, *options, out, err);
}

// Gives -1 when the settings can't be read, which Run can tell apart from a count of levels.
int LevelValidator::LevelCount(const std::filesystem::path& assets, std::ostream& err) {
    Engine engine;
    const CapturingLogSink muted;
    const auto levels =
        GameAssets::Open(engine, assets).LoadAsset<LevelSettingsBase>(LevelPreview::kLevelSettings);
    if (!levels) {
        err << "brickfall: " << assets.string() << " has no readable "
            << LevelPreview::kLevelSettings << "\n";
        return -1;
    }
    levels->levelsData.InitLevels();
    return static_cast<int>(levels->levelsData.allLevels.size());
}

// Uses an engine of its own for each level, so nothing laid for one track can show up in the
// inspection of another.
std::vector<std::string> LevelValidator::Inspect(const std::filesystem::path& assets, int levelId) {
    Engine engine;
    const CapturingLogSink muted;
    GameAssets::Open(engine, assets);
    std::ostringstream why;
    const LevelController* level = LevelPreview::Lay(engine, levelId, why);
    if (!level) {
        // Without a level there is no track to inspect, so the reason given by Lay becomes the
        // single problem, and that is enough to fail the level.
        return {why.str().empty() ? "can't be laid" : why.str()};
    }
    const float laneWidth = SettingsOf<OtherSettingsSystem>(engine)->distanceBetweenPlayers;
    return TrackInspection(engine, *level, laneWidth).Problems();
}

int LevelValidator::Run(const std::filesystem::path& assets, const Options& options,
                        std::ostream& out, std::ostream& err) {
    const int levels = LevelCount(assets, err);
    if (levels < 0) {
        return 1;
    }
    const LevelRaces racing(assets, LaunchOptions::kRaceFrameLimit);
    std::vector<int> failing;
    Tally first;
    Tally later;
    for (int levelId = 0; levelId < levels; ++levelId) {
        std::vector<std::string> problems = Inspect(assets, levelId);
        const LevelRaces::Summary races = racing.Race(levelId, options.races, options.seed);
        // endl flushes, so each level's line shows as soon as its races are over.
        out << LevelLine(levelId, races, problems) << std::endl;
        if (!Passes(races, problems)) {
            failing.push_back(levelId);
        }
        // Ids 0 to 9 go into the first tally and ids from 10 on into the second. Races that ended
        // in death or got stuck count there as races without a win.
        Tally& tally = levelId < kFirstLevels ? first : later;
        tally.races += races.races;
        tally.wins += races.wins;
    }
    out << "win rate, levels 1 to " << kFirstLevels << ": " << first.Rate() << "\n"
        << "win rate, levels " << kFirstLevels + 1 << " on: " << later.Rate() << "\n";
    std::vector<std::string> outside;
    // Measured from the assets, independently of the levels above, so a building can fail the run
    // even when every level passes.
    for (const JumpWindows::Window& window : JumpWindows::Measure(assets)) {
        out << window.Line() << "\n";
        if (!window.botRangeInside) {
            outside.push_back(window.building);
        }
    }
    // Both lists have to be empty for status 0. Otherwise each list that has entries gets its own
    // line below.
    if (failing.empty() && outside.empty()) {
        out << "all " << levels << " levels pass" << std::endl;
        return 0;
    }
    if (!failing.empty()) {
        out << failing.size() << (failing.size() == 1 ? " level fails:" : " levels fail:");
        for (const int levelId : failing) {
            out << " " << levelId + 1 << " (id " << levelId << ")";
        }
        out << "\n";
    }
    if (!outside.empty()) {
        out << outside.size()
            << (outside.size() == 1 ? " building's bot range falls" : " buildings' bot ranges fall")
            << " outside the jump window:";
        for (const std::string& building : outside) {
            out << " " << building;
        }
        out << "\n";
    }
    out << std::flush;
    return 1;
}

}  // namespace brickfall
