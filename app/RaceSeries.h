#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/SceneLookup.h"

namespace brickfall {

class Autopilot;
class Engine;
class Fsm;
class GameManager;

// Plays races one after another through the game's own flow (menu tap, countdown, race,
// finish, end screen, next level or retry) with the autopilot at the controls, and writes one
// line per race and a summary. The progress file advances as a player's would.
class RaceSeries {
public:
    RaceSeries(Engine& engine, const Autopilot& pilot, std::int64_t frameLimitPerRace);

    // Whether every race ended within its frame limit; a race that did not says so in its
    // line and ends the series.
    bool Run(int races, std::ostream& out);
    // Each race's line ends with the soak probe's report (bodies, NaN, memory).
    void SetSoakReport(bool report) { _soakReport = report; }

private:
    // What is known of a race when its countdown starts.
    struct Start {
        int level = 0;
        int levelId = -1;
        std::string zone;
        int leaps = 0;
        int knockDowns = 0;
        int crashRetries = 0;
        int revives = 0;
        double time = 0.0;
    };

    bool PlayOne(int race, std::ostream& out);
    // Runs frames until the flow is in a state of type State, or the frames left run out.
    template <class State>
    bool RunUntilIn(std::int64_t& framesLeft);
    Start Begin() const;
    std::string Result(int race, const Start& start) const;
    std::string Places() const;
    // Where the racers stand in a race that did not end, to look into it.
    std::string Stall(const Start& start) const;
    // The player's place, the flow's state, the crash menu and the time scale at a stall.
    std::string FlowAtStall() const;
    // What each racer picked up, the player first, then the bots in spawn order.
    std::string Powerups() const;
    bool PlayerWon() const;
    GameManager* manager() const;
    const Fsm* flow() const;

    Engine& _engine;
    const Autopilot& _pilot;
    std::int64_t _frameLimit;
    // Asked every frame; a cache, so the const queries may refresh it.
    mutable SceneLookup<GameManager> _managers;
    mutable SceneLookup<Fsm> _flows;
    int _wins = 0;
    int _losses = 0;
    int _highestLevel = 0;
    bool _soakReport = false;
};

}  // namespace brickfall
