/*
 * Plays a number of races one after another in a single running game and prints a line for each.
 * PlayOne steps the engine until gameplay starts, takes a snapshot with Begin, then steps it until
 * the end screen and reports the differences from that snapshot. The autopilot's counters run on
 * through the whole series, which is why the snapshot is needed. A race that uses up its frames
 * prints a stall description and ends the series, while a completed series closes with a summary
 * of wins, losses and the highest level.
 */
#include "app/RaceSeries.h"

#include <algorithm>
#include <cstdio>

#include "app/Autopilot.h"
#include "app/SoakProbe.h"
#include "characters/CharacterController.h"
#include "characters/powerups/RacerPowerups.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/TypeName.h"
#include "framework/ServiceLocator.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/EndGameState.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"
#include "game/level/Chunk.h"
#include "presentation/hud/GameplayHUDController.h"

namespace brickfall {
namespace {

// A null flow counts as not being in the state, so the wait can begin before the engine has an
// Fsm.
template <class State>
bool FlowIsIn(const Fsm* flow) {
    return flow && dynamic_cast<const State*>(flow->currentState()) != nullptr;
}

// Null while the engine has no PlayerDataSystem; Begin then reports level 0.
const PlayerDataBase* Progress(Engine& engine) {
    const auto* system = ServiceLocator::GetSystem<PlayerDataSystem>(engine);
    return system ? &system->PlayerDataBase() : nullptr;
}

// Gives "-" for a racer without a place, "4+" for one put in front of the podium, and the number
// otherwise.
std::string PlaceOf(const CharacterController& racer) {
    const int place = racer.racePosition();
    if (place == CharacterController::kNotFinished) {
        return "-";
    }
    return place == CharacterController::kInFrontOfPodium ? "4+" : std::to_string(place);
}

// The powerups a racer picked this race, joined by '+'; "-" for none.
std::string PowerupsOf(const CharacterController* racer) {
    // A missing racer, a racer without powerups and one that used none all end up as "-".
    const RacerPowerups* powerups = racer ? racer->powerups() : nullptr;
    if (!powerups || powerups->used().empty()) {
        return "-";
    }
    std::string list;
    for (const PowerupType type : powerups->used()) {
        list += (list.empty() ? "" : "+") + std::string(EnumName(type));
    }
    return list;
}

}  // namespace

RaceSeries::RaceSeries(Engine& engine, const Autopilot& pilot, std::int64_t frameLimitPerRace)
    : _engine(engine), _pilot(pilot), _frameLimit(frameLimitPerRace) {}

// May be null, as may flow(), so callers test the result before using it.
GameManager* RaceSeries::manager() const {
    return _managers.First(_engine);
}

const Fsm* RaceSeries::flow() const {
    return _flows.First(_engine);
}

// framesLeft is both input and output: the frames spent are taken off whether or not the state was
// reached. With a limit of 10000, a start that takes 600 frames leaves 9400 for the race itself.
template <class State>
bool RaceSeries::RunUntilIn(std::int64_t& framesLeft) {
    const std::int64_t before = _engine.time().frameCount();
    const bool reached =
        HeadlessDriver(_engine).RunUntil([&] { return FlowIsIn<State>(flow()); }, framesLeft);
    framesLeft -= _engine.time().frameCount() - before;
    return reached;
}

// Stops at the first race that doesn't finish, and then the closing summary is not printed.
bool RaceSeries::Run(int races, std::ostream& out) {
    for (int race = 1; race <= races; ++race) {
        if (!PlayOne(race, out)) {
            return false;
        }
    }
    // Leaving the last end screen saves the next level and lays it, as it would for a player.
    const LevelController* finished = manager() ? manager()->level() : nullptr;
    // The old level's pointer is only compared, not dereferenced, since that level may be gone by
    // now. The wait has a full frame limit of its own and its result is ignored, so the summary is
    // printed and the series succeeds even if the menu isn't reached.
    HeadlessDriver(_engine).RunUntil(
        [&] {
            const GameManager* game = manager();
            return FlowIsIn<MainMenuState>(flow()) && game && game->level() != finished;
        },
        _frameLimit);
    out << races << " races: " << _wins << " wins, " << _losses << " losses; levels 1 to "
        << _highestLevel << " reached" << std::endl;
    return true;
}

// From the second race on this begins with the flow still in EndGameState, where the race before
// stopped, so the first wait also covers leaving that screen.
bool RaceSeries::PlayOne(int race, std::ostream& out) {
    std::int64_t framesLeft = _frameLimit;
    const bool started = RunUntilIn<GameplayState>(framesLeft);
    // Taken even when the start timed out, because the stall message needs the level and the
    // counters. After a normal start it is taken as soon as gameplay is reached, so menu time
    // stays out of the race time.
    const Start start = Begin();
    if (!started || !RunUntilIn<EndGameState>(framesLeft)) {
        out << "race " << race << ": level " << start.level << " (id " << start.levelId << ", "
            << start.zone << "): not finished within " << _frameLimit << " frames" << Stall(start)
            << std::endl;
        return false;
    }
    out << Result(race, start) << (_soakReport ? "; " + SoakProbe::Report(_engine) : "")
        << std::endl;
    (PlayerWon() ? _wins : _losses) += 1;
    // The maximum over the levels the races started on, so a lower level later in the series
    // doesn't reduce it.
    _highestLevel = std::max(_highestLevel, start.level);
    return true;
}

// Remembers the counters as they stand now; Result and Stall subtract them to get the numbers of
// this race alone.
RaceSeries::Start RaceSeries::Begin() const {
    Start start;
    const PlayerDataBase* progress = Progress(_engine);
    start.level = progress ? progress->Level : 0;
    if (const GameManager* game = manager()) {
        start.levelId = game->levelId();
        start.zone = std::string(EnumName(game->zone()));
    }
    start.leaps = _pilot.leaps();
    start.knockDowns = _pilot.knockDowns();
    start.crashRetries = _pilot.crashRetries();
    start.revives = _pilot.revives();
    start.time = _engine.time().time();
    return start;
}

// The first character is the player and the rest are bots, as in "place 1; bots 2, 4+, -". A racer
// that no longer exists shows as "-".
std::string RaceSeries::Places() const {
    std::string places;
    const GameManager* game = manager();
    if (!game || game->allCharacters().empty()) {
        return "no racer";
    }
    const auto& racers = game->allCharacters();
    const CharacterController* player = racers.front().Get();
    places = "place " + (player ? PlaceOf(*player) : std::string("-")) + "; bots";
    if (racers.size() == 1) {
        return places + " none";
    }
    for (std::size_t index = 1; index < racers.size(); ++index) {
        const CharacterController* bot = racers[index].Get();
        places += (index == 1 ? " " : ", ") + (bot ? PlaceOf(*bot) : std::string("-"));
    }
    return places;
}

// Uses the same racer order as Places, so the two lists in a result line can be matched by
// position. Without racers it adds nothing to the line.
std::string RaceSeries::Powerups() const {
    const GameManager* game = manager();
    if (!game || game->allCharacters().empty()) {
        return "";
    }
    const auto& racers = game->allCharacters();
    std::string powerups = "; powerups player " + PowerupsOf(racers.front().Get());
    for (std::size_t index = 1; index < racers.size(); ++index) {
        powerups += (index == 1 ? ", bots " : ", ") + PowerupsOf(racers[index].Get());
    }
    return powerups;
}

// Describes where everything stood when the frames ran out. Without a manager or racers it returns
// nothing, and the flow details from FlowAtStall are left out too.
std::string RaceSeries::Stall(const Start& start) const {
    const GameManager* game = manager();
    if (!game || game->allCharacters().empty()) {
        return "";
    }
    std::string where = "; racers at z";
    // A racer that no longer exists prints z 0.0 with state -1. The first one is recognised by its
    // address to place the commas, so allCharacters has to give the same container on every call.
    for (const auto& racer : game->allCharacters()) {
        char z[40];
        const CharacterController* body = racer.Get();
        std::snprintf(z, sizeof z, " %.1f (%d)", body ? body->transform().position().z : 0.0f,
                      body ? static_cast<int>(body->state()) : -1);
        where += (&racer == &game->allCharacters().front() ? "" : ",") + std::string(z);
    }
    const Chunk* finish = game->finishLine();
    char tail[160];
    // snprintf cuts the text at the buffer size, so longer wording here needs a larger buffer.
    std::snprintf(tail, sizeof tail,
                  ", the player first, each with its state; finish at z %.1f; %d leaps, %d "
                  "knock-downs, %d revives, "
                  "%d crashes retried",
                  finish ? finish->transform().position().z : 0.0f, _pilot.leaps() - start.leaps,
                  _pilot.knockDowns() - start.knockDowns, _pilot.revives() - start.revives,
                  _pilot.crashRetries() - start.crashRetries);
    return where + tail + FlowAtStall();
}

std::string RaceSeries::FlowAtStall() const {
    const Fsm* fsm = flow();
    const FsmState* state = fsm ? fsm->currentState() : nullptr;
    const auto* hud = _engine.FindObjectOfType<GameplayHUDController>(true);
    const GameManager* game = manager();
    const CharacterController* player =
        game && !game->allCharacters().empty() ? game->allCharacters().front().Get() : nullptr;
    char line[200];
    // typeid on the dereferenced state names its actual class, which is why null is tested first.
    // The strings behind the c_str calls are temporaries that live until this statement ends, so
    // the call must stay one expression.
    std::snprintf(line, sizeof line,
                  "; player's place %s; flow in %s, crash menu %s, time scale %.2f",
                  player ? PlaceOf(*player).c_str() : "-",
                  state ? TypeName::Short(typeid(*state)).c_str() : "no state",
                  hud && hud->isCrashMenuOpen() ? "open" : "shut", _engine.time().timeScale());
    return line;
}

// Places 1 to 3 win. The lower bound keeps zero and negative values from counting as a win.
bool RaceSeries::PlayerWon() const {
    const GameManager* game = manager();
    const int place = game ? game->GetPlayerPosition() : CharacterController::kNotFinished;
    return place >= 1 && place <= 3;
}

// Has to run before the next race starts, because it reads the current places, powerups and
// counters from the live game. The time is game time since Begin.
std::string RaceSeries::Result(int race, const Start& start) const {
    char tail[160];
    std::snprintf(tail, sizeof tail, "; %d leaps, %d knock-downs, %d revives; race time %.1f s",
                  _pilot.leaps() - start.leaps, _pilot.knockDowns() - start.knockDowns,
                  _pilot.revives() - start.revives, _engine.time().time() - start.time);
    return "race " + std::to_string(race) + ": level " + std::to_string(start.level) + " (id " +
           std::to_string(start.levelId) + ", " + start.zone + "): " + Places() +
           (PlayerWon() ? " (win)" : " (loss)") + Powerups() + tail;
}

}  // namespace brickfall
