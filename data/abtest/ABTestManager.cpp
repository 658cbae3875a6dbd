/*
 * Answers both feature questions with one shared level check, so the two switch on together.
 */
#include "data/abtest/ABTestManager.h"

#include "data/player/PlayerDataSystem.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

bool ABTestManager::IsShowStartRV(Engine& engine) {
    return IsPastFreeLevels(engine);
}

bool ABTestManager::IsReviveForRV(Engine& engine) {
    return IsPastFreeLevels(engine);
}

bool ABTestManager::IsPastFreeLevels(Engine& engine) {
    const auto* players = ServiceLocator::GetSystem<PlayerDataSystem>(engine);
    // The comparison is strict: level 3 still gives false and level 4 is the first to give true.
    return players && players->PlayerDataBase().Level > kLastLevelWithoutRV;
}

}  // namespace brickfall
