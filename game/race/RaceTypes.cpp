/*
 * Gives the registry a string name for each of four race components, spelled exactly like its
 * class; a component left out here is not registered by this call.
 */
#include "game/race/RaceTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/race/CountDownManager.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"
#include "game/race/TimeManager.h"

namespace brickfall {

void RaceTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<TimeManager>("TimeManager");
    registry.AddComponent<CountDownManager>("CountDownManager");
    registry.AddComponent<RaceInfoProvider>("RaceInfoProvider");
    registry.AddComponent<RaceEndHandler>("RaceEndHandler");
}

}  // namespace brickfall
