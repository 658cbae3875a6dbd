#include "framework/utils/Utils.h"

namespace brickfall {

Random& Utils::Rng() {
    static Random rng = Random::FromClock();
    return rng;
}

void Utils::SeedRng(std::uint64_t seed) {
    Rng().Seed(seed);
}

}  // namespace brickfall
