#include "data/DataTypes.h"

#include "data/player/LinearProgressionSystem.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

void DataTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<PlayerDataSystem>("PlayerDataSystem");
    registry.AddComponent<LinearProgressionSystem>("LinearProgressionSystem");
}

}  // namespace brickfall
