#pragma once

namespace brickfall {

class Engine;

// The two features that follow the player's progress rather than a cohort: both are off
// until the player's level passes kLastLevelWithoutRV (and off without player data).
class ABTestManager {
public:
    static constexpr int kLastLevelWithoutRV = 3;

    // The main menu offers the start booster for a rewarded video (and the start line
    // hides its tap-to-start sign).
    static bool IsShowStartRV(Engine& engine);
    // A crash or a fall into a hole waits for the revive offer instead of recovering.
    static bool IsReviveForRV(Engine& engine);

private:
    static bool IsPastFreeLevels(Engine& engine);
};

}  // namespace brickfall
