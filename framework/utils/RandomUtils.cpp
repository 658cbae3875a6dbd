#include "framework/utils/RandomUtils.h"

namespace brickfall {

bool RandomUtils::RandomBool(Random& engineRandom) {
    return engineRandom.Range(0, 2) > 0;
}

int RandomUtils::RandomSign(Random& engineRandom) {
    return 2 * engineRandom.Range(0, 2) - 1;
}

Random& RandomUtils::Rng() {
    static Random rng = Random::FromClock();
    return rng;
}

void RandomUtils::SeedRng(std::uint64_t seed) {
    Rng().Seed(seed);
}

}  // namespace brickfall
