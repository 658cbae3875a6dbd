#include "game/flow/FlowEvents.h"

#include "data/player/PlayerDataBase.h"
#include "data/tracking/EventTracker.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

FlowEvents::Parameters FlowEvents::Level(const PlayerDataBase& playerData) {
    return {{"level_num", std::to_string(playerData.Level)}};
}

FlowEvents::Parameters FlowEvents::Race(const PlayerDataBase& playerData) {
    Parameters parameters = Level(playerData);
    parameters["num_total_games"] = std::to_string(playerData.NumGames());
    parameters["num_attempts_this_level"] = std::to_string(playerData.NumAttempts());
    return parameters;
}

void FlowEvents::Send(Engine& engine, std::string_view eventName, const Parameters& parameters) {
    if (EventTracker* tracker = ServiceLocator::GetSystem<EventTracker>(engine)) {
        tracker->CustomEvent(eventName, parameters);
    }
}

}  // namespace brickfall
