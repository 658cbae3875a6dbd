/*
 * Looks up the engine's random stream numbered kRandomStream, the one Shuffle draws from.
 */
#include "framework/utils/Utils.h"

#include "engine/core/Engine.h"

namespace brickfall {

Random& Utils::Rng(Engine& engine) {
    return engine.randomSources().Stream(kRandomStream);
}

}  // namespace brickfall
