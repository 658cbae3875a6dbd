/*
 * Ties each level component class to the string it is registered under in the type registry.
 * AddComponent takes the class as a template argument, so the header of each one is included here,
 * and each string repeats its class name exactly.
 */
#include "game/level/LevelTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/EnvironmentTilePiece.h"
#include "game/level/FinishLineChunk.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/StartLine.h"

namespace brickfall {

void LevelTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<LevelController>("LevelController");
    registry.AddComponent<LevelPieceEditor>("LevelPieceEditor");
    registry.AddComponent<Chunk>("Chunk");
    registry.AddComponent<StartLine>("StartLine");
    registry.AddComponent<FinishLineChunk>("FinishLineChunk");
    registry.AddComponent<EnvironmentTile>("EnvironmentTile");
    registry.AddComponent<EnvironmentTilePiece>("EnvironmentTilePiece");
}

}  // namespace brickfall
