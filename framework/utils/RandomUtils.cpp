/*
 * Turns two-way integer draws into a bool or a sign, and looks up the engine's random stream by
 * number.
 */
#include "framework/utils/RandomUtils.h"

#include "engine/core/Engine.h"

namespace brickfall {

bool RandomUtils::RandomBool(Random& engineRandom) {
    return engineRandom.Range(0, 2) > 0;
}

int RandomUtils::RandomSign(Random& engineRandom) {
    // A draw of 0 gives -1 and a draw of 1 gives +1.
    return 2 * engineRandom.Range(0, 2) - 1;
}

Random& RandomUtils::Rng(Engine& engine) {
    return engine.randomSources().Stream(kRandomStream);
}

}  // namespace brickfall
