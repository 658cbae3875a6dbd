#pragma once

#include "engine/core/Behaviour.h"

namespace brickfall {

// The racing character on the root of every racer: the player's and each bot's.
class CharacterController : public Behaviour {
public:
    enum class States {
        START = 0,
        ROLLING = 1,
        JUMPING = 2,
        OBSTACLE_HIT = 3,
        TUTORIAL_GAME_FREEZE = 4,
        AFTER_FALL_IN_HOLE = 5,
        FREEZED = 6,
        END = 7,
    };

    enum class PowerupJetpackStates { NONE = 0, CARRYING = 1, JUMPING = 2 };

    // Not finished; the finish line sets 1, 2, 3 ...; 99 = placed in front of the podium.
    static constexpr int kNotFinished = 100;
    static constexpr int kInFrontOfPodium = 99;

    States state() const { return _state; }
    int racePosition() const { return _racePosition; }

protected:
    States _state = States::START;
    int _racePosition = kNotFinished;
};

}  // namespace brickfall
