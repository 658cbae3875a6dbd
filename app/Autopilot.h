#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/SceneLookup.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSource.h"

namespace brickfall {

class BoxCollider;
class BuildingController;
class Button;
class Fsm;
class GameplayHUDController;
class OldPlayerController;

// Plays the player's character through the pointer, the way a person would: taps the
// menu's tap-to-play, the end screen's continue and, on the crash menu, the revive while a
// rewarded video is ready (else the restart) where they are drawn, in each intact building's jump
// trigger holds until the aim has swept down to the building's jump angle, then lets go, and leaps
// over the holes in the track.
class Autopilot final : public InputSource {
public:
    // The leap that carries farthest: halfway between upright and flat.
    static constexpr float kHoleLeapAngle = 45.0f;
    // The hold for a hole starts when its gap is this near, in metres, or nearer than the
    // racer rolls in kHoleLeadTime, whichever is farther: a faster racer aims sooner...
    static constexpr float kHoleLookAhead = 2.5f;
    // The time the hold takes at the shipped roll speed: 2.5 m at about 4.5 m/s.
    static constexpr float kHoleLeadTime = 0.55f;
    // ...and lets go at the latest when the gap is this near.
    static constexpr float kLastTakeOff = 0.5f;
    // Frames to wait for a revive's video to end before the race is restarted instead.
    static constexpr std::int64_t kReviveWaitFrames = 900;
    // The random stream the aim's draws come from.
    static constexpr std::uint32_t kRandomStream = 31;

    // Aims the way a player of some skill does: with no spread (the default) each leap goes
    // at the middle of the building's bot range; with one, each leap's angle is drawn evenly
    // from the bot range widened by `degrees` at each end, as a bot of that angle deviation
    // draws its own. The tutorial's leaps follow its hints.
    void SetAimSpread(float degrees) { _aimSpread = degrees; }

    void Feed(Input& input, Engine& engine) override;
    // A point of the button that a tap reaches (not covered by another control), nearest its
    // middle; none when it is hidden everywhere.
    static std::optional<glm::vec2> OpenSpotOf(const Button& button, Engine& engine);

    // Frames the pointer has been held at the current jump trigger; 0 when not aiming.
    std::int64_t aimingFrames() const { return _holding ? _heldFrames : 0; }
    int leaps() const { return _leaps; }
    // The building the last hold for a building was aimed at; none before the first.
    const BuildingController* lastBuilding() const;
    int knockDowns() const { return _knockDowns; }
    // Taps on the crash menu's retry: each starts the race over.
    int crashRetries() const { return _crashRetries; }
    // Taps on the crash menu's revive: each puts the player back in the race.
    int revives() const { return _revives; }

private:
    void TapToPlay(Input& input, Engine& engine);
    // The screen button waiting for a tap: play, continue or restart; null when none is.
    Button* ButtonToTap(Engine& engine);
    // The crash menu's revive while a video is ready and none is under way, else its restart;
    // none while a revive's video runs.
    Button* CrashMenuButton(const GameplayHUDController& hud, Engine& engine);
    void Drive(Input& input, const OldPlayerController& player, Engine& engine);
    void Hold(Input& input, float targetAngle);
    float AimAt(const BuildingController& building, const OldPlayerController& player,
                Engine& engine) const;
    bool ReadyToLetGo(const OldPlayerController& player) const;
    void CountKnockDowns(const OldPlayerController& player);
    BuildingController* TriggerAround(const OldPlayerController& player, Engine& engine);
    // How far ahead a hole's gap must begin for the hold to start at this racer's speed.
    static float HoleLookAhead(const OldPlayerController& player);
    // The hole on the player's line whose gap begins less than HoleLookAhead ahead.
    BoxCollider* HoleAhead(const OldPlayerController& player, Engine& engine);

    SceneLookup<OldPlayerController> _players;
    SceneLookup<Fsm> _flows;
    SceneLookup<GameplayHUDController> _huds;
    SceneLookup<BoxCollider> _boxes;
    bool _tapping = false;
    glm::vec2 _tapAt{0.0f};
    bool _holding = false;
    std::int64_t _heldFrames = 0;
    float _targetAngle = 0.0f;
    float _aimSpread = 0.0f;
    Ref<BuildingController> _lastBuilding;
    Ref<BuildingController> _lastAimedAt;
    Ref<BoxCollider> _lastHole;
    // Where the gap of the hole being leapt begins; the hold must end before it.
    std::optional<float> _gapStartZ;
    bool _wasDown = false;
    int _leaps = 0;
    int _knockDowns = 0;
    int _crashRetries = 0;
    int _revives = 0;
    // Frames since the revive was tapped on the crash menu still open; none when not reviving.
    std::optional<std::int64_t> _reviveWait;
};

}  // namespace brickfall
