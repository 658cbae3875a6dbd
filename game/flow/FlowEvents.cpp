/*
 * Builds the parameter sets for the flow's analytics and passes them to the tracking system. Race
 * extends Level, so both race events carry the level number with the game and attempt counts, and
 * the end event adds the result on top. The tracker is looked up again for each send, and the two
 * race senders return before building parameters when there is none.
 */
#include "game/flow/FlowEvents.h"

#include <string>

#include "data/player/PlayerDataBase.h"
#include "data/tracking/TrackingSystem.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

FlowEvents::Parameters FlowEvents::Level(const PlayerDataBase& playerData) {
    return {{"level_num", playerData.Level}};
}

FlowEvents::Parameters FlowEvents::Race(const PlayerDataBase& playerData) {
    Parameters parameters = Level(playerData);
    parameters["num_total_games"] = playerData.NumGames();
    parameters["num_attempts_this_level"] = playerData.NumAttempts();
    return parameters;
}

TrackingSystem* FlowEvents::Tracker(Engine& engine) {
    return ServiceLocator::GetSystem<TrackingSystem>(engine);
}

void FlowEvents::Send(Engine& engine, std::string_view eventName, const Parameters& parameters) {
    if (TrackingSystem* tracker = Tracker(engine)) {
        tracker->CustomEvent(eventName, parameters);
    }
}

void FlowEvents::SendRaceStart(Engine& engine, const PlayerDataBase& playerData) {
    TrackingSystem* tracker = Tracker(engine);
    if (!tracker) {
        return;
    }
    Parameters parameters = Race(playerData);
    tracker->CustomEvent("game_start", parameters);
    tracker->LevelStart(std::to_string(playerData.Level), playerData.Level, parameters);
}

// Reads the counters from the record at the time of the call, so a caller that resets the attempts
// must do so afterwards, as EndGameState does.
void FlowEvents::SendRaceEnd(Engine& engine, const PlayerDataBase& playerData, int position,
                             bool won, float duration) {
    TrackingSystem* tracker = Tracker(engine);
    if (!tracker) {
        return;
    }
    Parameters parameters = Race(playerData);
    // Race returns a fresh set, so these additions reach only the end event and the completion or
    // failure that follows it.
    parameters["win"] = won;
    parameters["position"] = position;
    parameters["duration"] = duration;
    tracker->CustomEvent("game_end", parameters);
    const std::string levelId = std::to_string(playerData.LevelIdx);
    if (won) {
        tracker->LevelComplete(levelId, playerData.Level, parameters, 0);
    } else {
        tracker->LevelFail(levelId, playerData.Level, parameters, 0);
    }
}

}  // namespace brickfall
