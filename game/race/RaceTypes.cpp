#include "game/race/RaceTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/race/CountDownManager.h"
#include "game/race/TimeManager.h"

namespace brickfall {

void RaceTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<TimeManager>("TimeManager");
    registry.AddComponent<CountDownManager>("CountDownManager");
}

}  // namespace brickfall
