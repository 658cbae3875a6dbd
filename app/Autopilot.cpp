/*
 * Plays the game through the pointer, one Feed call at a time. Each call either lifts the previous
 * tap or looks for a screen button to tap and then drives the racer, if there is one. A leap is a
 * hold spread over many calls: Drive presses when a jump trigger or a hole is new, and later calls
 * release once the aim has come down to the target angle. The tap and the hold share one pointer,
 * so no button is sought while a hold is on. The last building and hole are remembered so that
 * each gives one hold, not one per frame.
 */
#include "app/Autopilot.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "characters/OldPlayerController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiModule.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/EndGameState.h"
#include "game/flow/MainMenuState.h"
#include "presentation/hud/GameplayHUDController.h"
#include "presentation/screens/EndGameScreenController.h"
#include "presentation/screens/MainMenuScreenController.h"
#include "sdk/RewardedVideos.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

// Where the autopilot touches the screen in a race; the game reads only presses and releases.
constexpr glm::vec2 kTouch{360.0f, 640.0f};
constexpr const char* kHoleTag = "Hole";

// Whether a body of this radius around `world` reaches into the box.
bool Reaches(const BoxCollider& box, const glm::vec3& world, float radius) {
    // The test runs in the box's own space, so a turned box is measured along its own sides. Each
    // half size grows by the radius: a box 2 wide and a radius of 0.5 reach 1.5 from the centre.
    const glm::vec3 local = box.transform().InverseTransformPoint(world) - box.center();
    return glm::all(glm::lessThanEqual(glm::abs(local), box.size() * 0.5f + radius));
}

// The stretch of world z and x a box covers.
struct Extent {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
};

// All eight corners are transformed because on a turned box any of them may be the outermost.
Extent ExtentOf(const BoxCollider& box) {
    // Starts inside out, so the first corner replaces both ends.
    Extent extent{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks a side of one axis: corner 5, binary 101, is +x, -y,
        // +z.
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 at = box.transform().TransformPoint(box.center() + sign * box.size());
        extent.low = glm::min(extent.low, at);
        extent.high = glm::max(extent.high, at);
    }
    return extent;
}

}  // namespace

void Autopilot::Feed(Input& input, Engine& engine) {
    // A tap takes two calls, press in one and release in the next, and the releasing call does
    // nothing else.
    if (_tapping) {
        input.ReleasePointer(_tapAt);
        _tapping = false;
        return;
    }
    TapToPlay(input, engine);
    if (const OldPlayerController* player = _players.First(engine)) {
        CountKnockDowns(*player);
        Drive(input, *player, engine);
    }
}

std::optional<glm::vec2> Autopilot::OpenSpotOf(const Button& button, Engine& engine) {
    const Graphic* face = button.GetComponent<Graphic>();
    if (!face) {
        return std::nullopt;
    }
    // From the middle outwards, the first point where nothing else is drawn over it.
    const Rect area = face->ScreenRect();
    // The grid points lie a ninth of the size apart and end four ninths out, so they stay off the
    // edge: on a button 90 wide the offsets are 0, 10, 20, 30 and 40 of the 45 to its side.
    constexpr int kSteps = 8;
    for (int ring = 0; ring <= kSteps / 2; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                const glm::vec2 at = area.center() + area.size() * glm::vec2(dx, dy) /
                                                         static_cast<float>(kSteps + 1);
                const Graphic* hit = UiModule::Raycast(engine, at);
                // The hit may be a label or icon inside the button, so its nearest parent button
                // is compared, not the graphic itself.
                if (hit && hit->GetComponentInParent<Button>() == &button) {
                    return at;
                }
            }
        }
    }
    return std::nullopt;
}

Button* Autopilot::ButtonToTap(Engine& engine) {
    const Fsm* flow = _flows.First(engine);
    const FsmState* state = flow ? flow->currentState() : nullptr;
    Button* button = nullptr;
    // Once startLevel is set the menu has its answer and gets no second tap; needGoToMenu does the
    // same for the end screen.
    if (const auto* menu = dynamic_cast<const MainMenuState*>(state); menu && !menu->startLevel) {
        const auto* screen = engine.FindObjectOfType<MainMenuScreenController>();
        button = screen ? screen->tapToPlayButton() : nullptr;
    } else if (const auto* end = dynamic_cast<const EndGameState*>(state);
               end && !end->needGoToMenu) {
        const auto* screen = engine.FindObjectOfType<EndGameScreenController>();
        button = screen ? screen->continueButton() : nullptr;
    } else if (const auto* hud = _huds.First(engine); hud && hud->isCrashMenuOpen()) {
        button = CrashMenuButton(*hud, engine);
    } else {
        // The wait belongs to one opening of the crash menu, so it is dropped here and the next
        // crash can take a revive again.
        _reviveWait.reset();
    }
    return button && button->isActiveAndEnabled() ? button : nullptr;
}

// After a revive tap this gives no button for 899 calls; the 900th gives the restart, because the
// wait is still set when the offer is judged.
Button* Autopilot::CrashMenuButton(const GameplayHUDController& hud, Engine& engine) {
    if (_reviveWait && ++*_reviveWait < kReviveWaitFrames) {
        return nullptr;
    }
    Button* revive = hud.reviveButton();
    const bool offered = !_reviveWait && revive && revive->isActiveAndEnabled() &&
                         RewardedVideos::Of(engine).IsRewardedVideoReady();
    // Must follow the line above, which reads the wait to tell a revive that timed out from a
    // fresh crash menu.
    _reviveWait.reset();
    return offered ? revive : hud.crashRetryButton();
}

// Taps the middle of the screen button that waits: play, continue, or restart after a crash.
void Autopilot::TapToPlay(Input& input, Engine& engine) {
    const Button* button = _holding ? nullptr : ButtonToTap(engine);
    const std::optional<glm::vec2> spot = button ? OpenSpotOf(*button, engine) : std::nullopt;
    if (spot) {
        const GameplayHUDController* hud = _huds.First(engine);
        // Counted only when an open spot was found, so the totals are taps really sent.
        _crashRetries += hud && button == hud->crashRetryButton() ? 1 : 0;
        if (hud && button == hud->reviveButton()) {
            ++_revives;
            _reviveWait = 0;
        }
        _tapAt = *spot;
        input.MovePointer(_tapAt);
        input.PressPointer(_tapAt);
        _tapping = true;
    }
}

void Autopilot::CountKnockDowns(const OldPlayerController& player) {
    const bool down = player.state() == CharacterController::States::OBSTACLE_HIT;
    // Only the change into the state counts, so a fall lasting many frames is one knock-down.
    _knockDowns += down && !_wasDown ? 1 : 0;
    _wasDown = down;
}

BuildingController* Autopilot::TriggerAround(const OldPlayerController& player, Engine& engine) {
    const glm::vec3 at = player.transform().position();
    const CapsuleCollider* body = player.capsuleCollider();
    // Without a capsule the player is tested as a point.
    const float radius = body ? body->radius() : 0.0f;
    for (const Ref<BoxCollider>& box : _boxes.All(engine)) {
        if (!box->isTrigger() || !Reaches(*box, at, radius)) {
            continue;
        }
        BuildingController* building =
            ObstacleSeparateJumpTrigger::JumpBuildingOf(box->gameObject());
        // A building already touched or forced to jump needs no leap, so the search goes on to the
        // next box. The first match wins, not the nearest.
        if (building && !building->isTouched() && !building->hasJumpForced()) {
            return building;
        }
    }
    return nullptr;
}

float Autopilot::HoleLookAhead(const OldPlayerController& player) {
    const Rigidbody* body = player.GetComponent<Rigidbody>();
    const float speed = body ? body->velocity().z : 0.0f;
    // At 4 m/s the lead time gives 2.2 m, so the fixed 2.5 m holds; at 6 m/s it gives 3.3 m. A
    // player without a body counts as standing still.
    return std::max(kHoleLookAhead, speed * kHoleLeadTime);
}

BoxCollider* Autopilot::HoleAhead(const OldPlayerController& player, Engine& engine) {
    const glm::vec3 at = player.transform().position();
    const float lookAhead = HoleLookAhead(player);
    for (const Ref<BoxCollider>& box : _boxes.All(engine)) {
        if (!box->isTrigger() || !box->gameObject().CompareTag(kHoleTag)) {
            continue;
        }
        const Extent gap = ExtentOf(*box);
        const float ahead = gap.low.z - at.z;
        // A gap that has begun at or behind the player no longer counts, and the player's x must
        // lie within the hole's width.
        if (ahead > 0.0f && ahead <= lookAhead && gap.low.x <= at.x && at.x <= gap.high.x) {
            return box.Get();
        }
    }
    return nullptr;
}

bool Autopilot::ReadyToLetGo(const OldPlayerController& player) const {
    if (!player.preparingJump()) {
        return false;
    }
    // The aim sweeps downwards, so the first angle at or below the target ends the hold: for a
    // target of 45, 46 waits and 44 lets go.
    const bool swept = player.jumpAngle() <= _targetAngle;
    const bool atTheGap =
        _gapStartZ && *_gapStartZ - player.transform().position().z <= kLastTakeOff;
    return swept || atTheGap;
}

const BuildingController* Autopilot::lastBuilding() const {
    return _lastAimedAt.Get();
}

float Autopilot::AimAt(const BuildingController& building, const OldPlayerController& player,
                       Engine& engine) const {
    // The tutorial stops the aim at the building's angle and waits for the release there.
    const bool tutorial = player.tutorialState() != OldPlayerController::TutorialStates::NONE;
    // These leaps take no random draw, so they leave the stream where it was.
    if (_aimSpread <= 0.0f || tutorial) {
        return building.GetJumpAngle();
    }
    // A bot range of 30 to 50 with a spread of 10 draws from 20 to 60.
    const float angle = engine.randomSources()
                            .Stream(kRandomStream)
                            .Range(building.botJumpAngleMin() - _aimSpread,
                                   building.botJumpAngleMax() + _aimSpread);
    // A hold lets go once the sweep comes down to the angle, so it must be one the sweep
    // reaches.
    const glm::vec2 range(SettingsOf<OtherSettingsSystem>(engine)->minMaxRotationJump);
    return glm::clamp(angle, range.x, range.y);
}

// Only presses; Drive releases on a later call. The gap start is left to the caller, who must set
// or clear it for this hold.
void Autopilot::Hold(Input& input, float targetAngle) {
    _targetAngle = targetAngle;
    _heldFrames = 0;
    _holding = true;
    input.PressPointer(kTouch);
}

void Autopilot::Drive(Input& input, const OldPlayerController& player, Engine& engine) {
    if (_holding) {
        ++_heldFrames;
        // Judged before the release, because a hold also ends when the player stops rolling or a
        // powerup takes over, and such a hold is not counted as a leap.
        const bool letGo = ReadyToLetGo(player);
        if (letGo || !player.IsRolling() || player.IsOnRollingPowerupMode()) {
            input.ReleasePointer(kTouch);
            _holding = false;
            _leaps += letGo ? 1 : 0;
        }
        // No new hold starts in the call that releases, so the release is not followed at once by
        // another press.
        return;
    }
    // Frozen, or rolling under a ROLL that ignores presses: once it can aim again, the
    // building or hole ahead is taken afresh.
    if (!player.IsRolling() || player.IsOnRollingPowerupMode()) {
        _lastBuilding = Ref<BuildingController>();
        _lastHole = Ref<BoxCollider>();
        return;
    }
    // The trigger surrounds the player for many frames; without the comparison the same building
    // would be aimed at again right after the release.
    if (BuildingController* building = TriggerAround(player, engine);
        building && _lastBuilding != Ref<BuildingController>(building)) {
        _lastBuilding = Ref<BuildingController>(building);
        // Kept apart from _lastBuilding, which is cleared whenever the player can't aim, so
        // lastBuilding() still answers afterwards.
        _lastAimedAt = _lastBuilding;
        // A start left from an earlier hole lies behind the player and would end this hold at
        // once: 12 - 40 is far below the last take-off distance.
        _gapStartZ.reset();
        Hold(input, AimAt(*building, player, engine));
        return;
    }
    // Holes come second: they are looked at only when no new building trigger is around the
    // player.
    if (BoxCollider* hole = HoleAhead(player, engine);
        hole && _lastHole != Ref<BoxCollider>(hole)) {
        _lastHole = Ref<BoxCollider>(hole);
        _gapStartZ = ExtentOf(*hole).low.z;
        Hold(input, kHoleLeapAngle);
    }
}

}  // namespace brickfall
