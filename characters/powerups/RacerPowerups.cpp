/*
 * Turns a picked powerup into changes on the racer, the other racers or the track, and undoes them
 * later. Grant records the pick, StartPowerup runs the matching case, and its result decides
 * whether the cue plays. The running state lives mostly on the CharacterController (roll timer,
 * jetpack state, hit bar reference, frozen state), while this component holds the looks and
 * templates. Jumps and landings are passed on to the bar and jetpack. EndAll stops everything
 * during a level, and ResetForNewLevel does so more quietly between levels.
 */
#include "characters/powerups/RacerPowerups.h"

#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "characters/RaceInfo.h"
#include "characters/powerups/PowerupFreezeController.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "data/sound/SoundSystem.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace brickfall {
namespace {

// glm takes w first, so this is the identity rotation.
const glm::quat kUpright(1.0f, 0.0f, 0.0f, 0.0f);

// A racer without a meter counts as index 0.
int OnFireIndexOf(const CharacterController& racer) {
    const OnFireMeter* meter = racer.onFireMeter();
    return meter ? meter->onFireIndex() : 0;
}

}  // namespace

PowerupJetpackController* RacerPowerups::jetpack() const {
    return _powerupJetpack.Get();
}

PowerupFreezeController* RacerPowerups::ice() const {
    return _powerupFreeze.Get();
}

void RacerPowerups::Grant(CharacterController& racer, PowerupType type) {
    if (type == PowerupType::NONE) {
        return;
    }
    // Recorded before the start is tried, so a pick that changes nothing, such as a second
    // JETPACK, is still listed.
    _used.push_back(type);
    if (StartPowerup(racer, type)) {
        SoundSystem::PlayCue(engine(), CueOf(type), racer.transform().position());
    }
}

bool RacerPowerups::StartPowerup(CharacterController& racer, PowerupType type) {
    switch (type) {
        case PowerupType::ROLL:
            // Reports a start even when it only refills the timer, so the cue plays for each ROLL
            // picked.
            StartRoll(racer);
            return true;
        case PowerupType::JETPACK:
            return CarryJetpack(racer);
        case PowerupType::BOULDER:
            return LaunchBoulder(racer.transform().position());
        case PowerupType::FREEZE:
            return FreezeOthers(racer);
        case PowerupType::HIT_BAR:
            return CarryHitBar(racer);
        case PowerupType::NONE:
            break;
    }
    return false;
}

const char* RacerPowerups::CueOf(PowerupType type) {
    switch (type) {
        case PowerupType::ROLL:
            return "powerup_roll";
        case PowerupType::JETPACK:
            return "powerup_jetpack";
        case PowerupType::BOULDER:
            return "powerup_boulder";
        case PowerupType::FREEZE:
            return "powerup_freeze";
        case PowerupType::HIT_BAR:
            return "powerup_hitbar";
        case PowerupType::NONE:
            break;
    }
    return "";
}

// A second JETPACK while one is carried changes nothing.
bool RacerPowerups::CarryJetpack(CharacterController& racer) {
    if (racer._powerupJetpackStates == CharacterController::PowerupJetpackStates::CARRYING) {
        return false;
    }
    // The state changes even when there is no jetpack object to show; the object is only the look.
    racer._powerupJetpackStates = CharacterController::PowerupJetpackStates::CARRYING;
    if (PowerupJetpackController* carried = jetpack()) {
        carried->Show();
    }
    return true;
}

// A second ROLL only restarts the full duration.
void RacerPowerups::StartRoll(CharacterController& racer) {
    if (!racer.IsOnRollingPowerupMode()) {
        if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
            renderer->OnFire(true);
            renderer->Roll(true, false);
            renderer->ChangeAnimationSpeed(OnFireIndexOf(racer), true);
        }
        if (CharacterEffects* effects = racer.effects()) {
            effects->SetRollPowerupFxActive(true);
        }
    }
    // Outside the check above, so it runs for first and repeated picks alike. The time is set, not
    // added: with 2 of 5 seconds left, a new ROLL gives 5, not 7.
    racer._rollingPowerupTimer = racer._powerupSettings->powerupRollDuration;
}

void RacerPowerups::StopRollLook() {
    // The racer is looked up here because the method takes none; without one, the effects part
    // below still runs.
    const auto* racer = GetComponent<CharacterController>();
    if (CharacterRenderer* renderer = racer ? racer->_characterRenderer.Get() : nullptr) {
        renderer->OnFire(false);
        renderer->Roll(false, false);
        renderer->ChangeAnimationSpeed(OnFireIndexOf(*racer), false);
    }
    if (CharacterEffects* effects = GetComponent<CharacterEffects>()) {
        effects->SetRollPowerupFxActive(false);
        effects->SetRollPowerupStopFxActive(true);
    }
    // Switches the stop burst off after two seconds. The string must match the entry in Methods.
    Invoke("DisableRollPowerupStopFX", kRollStopFxTime);
}

void RacerPowerups::DisableRollPowerupStopFX() {
    if (CharacterEffects* effects = GetComponent<CharacterEffects>()) {
        effects->SetRollPowerupStopFxActive(false);
    }
}

bool RacerPowerups::FreezeOthers(CharacterController& racer) {
    // The racer holds a more general provider; one that is not a RaceInfo lists no opponents, so
    // the powerup does nothing and no cue plays.
    const auto* standings = dynamic_cast<const RaceInfo*>(racer._raceInfoProvider.Get());
    if (!standings) {
        return false;
    }
    for (CharacterController* other : standings->GetAllParticipantsExcept(racer)) {
        // Each opponent goes through its own Freeze. The result is true even if none of them ends
        // up frozen.
        other->Freeze();
    }
    return true;
}

void RacerPowerups::Freeze(CharacterController& racer) {
    using States = CharacterController::States;
    PowerupFreezeController* frozenLook = ice();
    // Without its ice nothing would ever thaw the racer.
    if (racer._state == States::FREEZED || racer._state == States::END || !frozenLook) {
        return;
    }
    racer._state = States::FREEZED;
    frozenLook->Setup(racer, racer._powerupSettings->powerupFreezeDuration);
    // The racer can be caught in a jump with its root tilted, so the root and the capsule are both
    // set upright for the freeze.
    racer.transform().SetLocalRotation(kUpright);
    racer._body.UprightCapsule();
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Freeze();
    }
}

bool RacerPowerups::LaunchBoulder(const glm::vec3& at) {
    const GameObject* original = _powerupBoulderPrefab.Get();
    if (!original) {
        Log::Error("RacerPowerups: no boulder template on '" + gameObject().name() + "'", this,
                   "characters");
        return false;
    }
    // No reference is kept: once launched, the boulder runs on its own, and EndAll and
    // ResetForNewLevel do not touch it.
    Instantiator::Instantiate(*original, at, kUpright);
    return true;
}

// Only one bar at a time.
bool RacerPowerups::CarryHitBar(CharacterController& racer) {
    if (racer.IsOnHitBarPowerupMode()) {
        return false;
    }
    const GameObject* original = _powerupHitBarPrefab.Get();
    auto* bar = original
                    ? Instantiator::Instantiate(*original).GetComponent<PowerupHitBarController>()
                    : nullptr;
    // Covers both a missing template and one whose object has no hit bar controller. The racer's
    // state is untouched at this point, so a failed pick leaves nothing to undo.
    if (!bar) {
        Log::Error("RacerPowerups: no hit bar template on '" + gameObject().name() + "'", this,
                   "characters");
        return false;
    }
    // Stored as a plain Behaviour on the racer; HitBarOf casts it back for the jump, landing and
    // stop calls.
    racer._powerupHitBar = Ref<Behaviour>(bar);
    bar->Show(racer);
    if (CharacterRenderer* renderer = racer._characterRenderer.Get()) {
        renderer->Roll(false, true);
    }
    return true;
}

PowerupHitBarController* RacerPowerups::HitBarOf(const CharacterController& racer) {
    // The cast gives null when the racer has no bar, so callers need just one check.
    return dynamic_cast<PowerupHitBarController*>(racer._powerupHitBar.Get());
}

void RacerPowerups::EndAll(CharacterController& racer, bool finishLine) {
    StopRollLook();
    StopJetpack(racer);
    StopHitBar(racer);
    StopFreeze(finishLine);
}

void RacerPowerups::StopJetpack(CharacterController& racer) {
    if (PowerupJetpackController* carried = jetpack()) {
        // Hides at once, without the hide animation. The state below is cleared even if there is
        // no jetpack object, matching CarryJetpack, which sets it without one.
        carried->Hide();
    }
    racer._powerupJetpackStates = CharacterController::PowerupJetpackStates::NONE;
}

void RacerPowerups::StopHitBar(CharacterController& racer) {
    if (PowerupHitBarController* bar = HitBarOf(racer)) {
        // End calls back into the racer before it destroys the bar, so the racer must still be
        // valid here.
        bar->End();
    }
}

// The ice keeps its racer, so this thaws it again even when no freeze is running.
void RacerPowerups::StopFreeze(bool finishLine) {
    if (PowerupFreezeController* frozenLook = ice()) {
        frozenLook->Hide(finishLine);
    }
}

void RacerPowerups::OnJump(const CharacterController& racer) {
    if (PowerupHitBarController* bar = HitBarOf(racer)) {
        bar->AnimateHide();
    }
    PowerupJetpackController* carried = jetpack();
    // The boost depends on the racer already reporting a jetpack jump, so its jump state must be
    // set before this call.
    if (carried && racer.IsJumpingWithJetpack()) {
        carried->AnimateBoost();
    }
}

void RacerPowerups::OnLanding(const CharacterController& racer) {
    if (PowerupHitBarController* bar = HitBarOf(racer)) {
        // The bar returns after its own short delay, and another jump within that delay cancels
        // the return.
        bar->AnimateAppear();
    }
}

void RacerPowerups::ResetForNewLevel(CharacterController& racer) {
    StopHitBar(racer);
    StopJetpack(racer);
    // Unlike StopFreeze, this acts only on ice that is switched on, so a racer that is not frozen
    // is not thawed. Hide gets true, the finish-line form, so the thaw does not send the racer
    // back to rolling.
    if (PowerupFreezeController* frozenLook = ice();
        frozenLook && frozenLook->gameObject().activeSelf()) {
        frozenLook->Hide(true);
    }
    if (CharacterEffects* effects = racer.effects()) {
        // Switches the effect off directly instead of through StopRollLook, which would show the
        // stop burst at the start of the new level.
        effects->SetRollPowerupFxActive(false);
    }
    _used.clear();
}

const MethodTable& RacerPowerups::Methods() const {
    static const MethodTable table = MethodTable::Of<RacerPowerups>(
        Behaviour::Methods(),
        {{"DisableRollPowerupStopFX", &RacerPowerups::DisableRollPowerupStopFX}});
    return table;
}

}  // namespace brickfall
