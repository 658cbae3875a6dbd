/*
 * Plays a level through in complete headless games and adds the results up in a Summary. Race
 * gives each game its own scratch folder and seed, and RaceOnce boots the engine there and runs
 * frames until the end screen or the crash menu appears. A death is then filed under the place it
 * happened, and a race that reached the end screen goes to Count for its places. Nothing passes
 * from one race to the next except the Summary.
 */
#include "app/LevelRaces.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/Autopilot.h"
#include "app/GameAssets.h"
#include "app/HeadlessRig.h"
#include "characters/CharacterController.h"
#include "characters/OldPlayerController.h"
#include "engine/assets/EnumNames.h"
#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/EndGameState.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "game/level/Chunk.h"
#include "game/level/LevelController.h"
#include "game/level/RacingLines.h"
#include "presentation/hud/GameplayHUDController.h"
#include "sdk/TamselkitSdk.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

// The dynamic_cast also accepts classes derived from State. A missing Fsm or a null current state
// gives false, so this can be polled from the first frame of the boot.
template <class State>
bool FlowIsIn(const Engine& engine) {
    const Fsm* flow = engine.FindObjectOfType<Fsm>();
    return flow && dynamic_cast<const State*>(flow->currentState()) != nullptr;
}

bool CrashMenuIsOpen(const Engine& engine) {
    const auto* hud = engine.FindObjectOfType<GameplayHUDController>();
    return hud && hud->isCrashMenuOpen();
}

// A progress file standing on the level, as a player who reached it in order would have.
void StandOnLevel(const std::filesystem::path& dataDir, int levelId) {
    // Id 4 is written as Level 5 and LevelIdx 4. The stream is a temporary that closes at the end
    // of the statement, so the file is complete before the engine boots.
    std::ofstream(dataDir / "player_data.json")
        << R"({"_numGames":0,"_numAtttempts":0,"Level":)" << levelId + 1 << R"(,"LevelIdx":)"
        << levelId << R"(,"LevelsBag":[]})";
}

// A folder of its own under the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    // mkdtemp creates the folder and replaces the six X characters in the buffer with its unique
    // suffix. If it fails the path stays empty, which Race checks for.
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickfall-races-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            _path = pattern;
        }
    }
    // The error_code overload reports a failed removal through its argument instead of throwing
    // out of a destructor. An empty path removes nothing.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace

LevelRaces::LevelRaces(std::filesystem::path assets, std::int64_t frameLimitPerRace)
    : _assets(std::move(assets)), _frameLimit(frameLimitPerRace) {}

LevelRaces::Summary LevelRaces::Race(int levelId, int races, std::uint64_t seed) const {
    Summary summary;
    for (int race = 0; race < races; ++race) {
        // Made anew for each race, so progress saved by one game can't change the level the next
        // one starts on. It outlives the engine, which is local to RaceOnce.
        const ScratchFolder data;
        if (data.path().empty()) {
            break;
        }
        // Generated levels of one zone and length would draw the same track from one seed.
        const auto levelSeed = seed + static_cast<std::uint64_t>(levelId) * kSeedsPerLevel;
        // With seed 1, level id 3 and race 2 the seed is 1 + 3000 + 2 = 3003. Levels share no
        // seeds as long as a level is raced at most 1000 times.
        RaceOnce(levelId, levelSeed + static_cast<std::uint64_t>(race), data.path(), summary);
    }
    return summary;
}

void LevelRaces::RaceOnce(int levelId, std::uint64_t seed, const std::filesystem::path& dataDir,
                          Summary& summary) const {
    StandOnLevel(dataDir, levelId);
    // The game's own log lines would bury the validator's.
    const CapturingLogSink muted;
    // Declared after the log sink and so destroyed before it, which keeps the sink in place during
    // the engine's teardown.
    Engine engine;
    // Seeded before the services and the scene are set up, so that random draws made during the
    // boot repeat as well.
    engine.randomSources().Seed(seed);
    PlatformServices::Install(engine, dataDir);
    TamselkitSdk::Install(engine);
    Audio::Install(engine, false);
    GameAssets::Install(engine, _assets);
    Autopilot& pilot = HeadlessRig::Install(engine);
    pilot.SetAimSpread(kMedianPlayerAimSpread);
    engine.scenes().LoadScene(GameAssets::kBootstrapScene);
    // Counted before the boot runs. A race that gets stuck raises this count but neither finished
    // nor deaths, and LevelValidator recognises a stuck race by that gap.
    ++summary.races;
    HeadlessDriver driver(engine);
    if (!driver.RunUntil([&] { return FlowIsIn<GameplayState>(engine); }, _frameLimit)) {
        return;
    }
    const double start = engine.time().time();
    // The boot above and the race here may each use the full frame limit.
    const bool ended = driver.RunUntil(
        [&] { return FlowIsIn<EndGameState>(engine) || CrashMenuIsOpen(engine); }, _frameLimit);
    // Measured in game time from the moment gameplay began. A race that hit the frame limit is
    // included.
    summary.slowestRace = std::max(summary.slowestRace, engine.time().time() - start);
    if (const auto* game = engine.FindObjectOfType<GameManager>()) {
        summary.zone = std::string(EnumName(game->zone()));
    }
    // The crash menu is tested first, so a race with both the menu and the end state showing is
    // recorded as a death and skips Count.
    if (ended && CrashMenuIsOpen(engine)) {
        summary.deaths += 1;
        summary.deathsAt[DeathPlace(pilot, engine)] += 1;
    } else if (ended) {
        Count(engine, summary);
    }
}

// The cast drops the fraction, so a player at 109.8 gives "z 109", and a missing player gives "z
// 0". The building's own name is used when it has no Chunk above it.
std::string LevelRaces::DeathPlace(const Autopilot& pilot, const Engine& engine) {
    const auto* player = engine.FindObjectOfType<OldPlayerController>();
    std::string place =
        "z " + std::to_string(player ? static_cast<int>(player->transform().position().z) : 0);
    if (const BuildingController* building = pilot.lastBuilding()) {
        const Chunk* chunk = building->GetComponentInParent<Chunk>();
        place += " past " + (chunk ? chunk->gameObject().name() : building->gameObject().name());
    }
    return place;
}

void LevelRaces::Count(const Engine& engine, Summary& summary) {
    const auto* game = engine.FindObjectOfType<GameManager>();
    const LevelController* level = game ? game->level() : nullptr;
    if (!level) {
        return;
    }
    const int lines = level->linesCount();
    summary.racers.resize(static_cast<std::size_t>(lines + 1), 0);
    summary.finishers.resize(summary.racers.size(), 0);
    const auto& racers = game->allCharacters();
    for (std::size_t index = 0; index < racers.size(); ++index) {
        const CharacterController* racer = racers[index].Get();
        // The player is the first character, so the bot at index 1 is bot 0 for LineOfBot.
        const int line =
            index == 0 ? 0 : RacingLines::LineOfBot(static_cast<int>(index) - 1, lines);
        const int place = racer ? racer->racePosition() : CharacterController::kNotFinished;
        const bool finished = place != CharacterController::kNotFinished;
        // Racers put in front of the podium once the player is through never got there.
        const bool crossed = finished && place != CharacterController::kInFrontOfPodium;
        summary.racers[static_cast<std::size_t>(line)] += 1;
        summary.finishers[static_cast<std::size_t>(line)] += crossed ? 1 : 0;
        if (index == 0 && finished) {
            summary.finished += 1;
            // Reached only when the player has a place, so wins can't exceed finished.
            summary.wins += game->GetPlayerPosition() <= 3 ? 1 : 0;
        }
    }
}

}  // namespace brickfall
