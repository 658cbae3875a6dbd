#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/InputSource.h"

namespace brickfall {

class BuildingController;
class OldPlayerController;

// Plays the player's character through the pointer, the way a person would: taps to
// play on the menu, and in each intact building's jump trigger holds until the aim has
// swept down to the building's jump angle, then lets go.
class Autopilot final : public InputSource {
public:
    void Feed(Input& input, Engine& engine) override;

    // Frames the pointer has been held at the current jump trigger; 0 when not aiming.
    std::int64_t aimingFrames() const { return _holding ? _heldFrames : 0; }
    int leaps() const { return _leaps; }
    int knockDowns() const { return _knockDowns; }

private:
    void TapToPlay(Input& input, Engine& engine);
    void Drive(Input& input, const OldPlayerController& player, Engine& engine);
    void CountKnockDowns(const OldPlayerController& player);
    static BuildingController* TriggerAround(const OldPlayerController& player, Engine& engine);

    bool _tapping = false;
    bool _holding = false;
    std::int64_t _heldFrames = 0;
    float _targetAngle = 0.0f;
    Ref<BuildingController> _lastBuilding;
    bool _wasDown = false;
    int _leaps = 0;
    int _knockDowns = 0;
};

}  // namespace brickfall
