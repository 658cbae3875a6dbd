/*
 * Translates racer events into animator parameters. Most methods set flags that hold until another
 * method clears them, so each event also clears the flags that would conflict with it. OnRaceStart
 * draws the racer's own run style, which Roll and OnFire restore after a powerup style has
 * replaced it. Calls without an animator leave the model alone.
 */
#include "characters/CharacterRenderer.h"

#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void CharacterRenderer::Awake() {
    _animator = Ref<Animator>(GetComponent<Animator>());
    _rigidbody = Ref<Rigidbody>(GetComponentInParent<Rigidbody>());
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
    _powerupSettings = SettingsOf<PowerupSettingsSystem>(engine());
}

void CharacterRenderer::Update() {
    Animator* model = animator();
    const Rigidbody* body = _rigidbody.Get();
    if (model && body) {
        model->SetFloat(VERTICAL_SPEED, body->velocity().y);
    }
}

void CharacterRenderer::Roll(bool onRollingPowerup, bool onHitBarPowerup) {
    Animator* model = animator();
    if (!model) {
        return;
    }
    // The roll powerup wins when both powerups run; with neither, the racer gets the style drawn
    // at the race start.
    const float style = onRollingPowerup  ? kRollPowerupRunStyle
                        : onHitBarPowerup ? kHitBarRunStyle
                                          : _runAnimationIndex;
    model->SetFloat(RUN_ANIMATION_INDEX, style);
    model->SetBool(ROLL_ANIM_EVENT, true);
    model->SetBool(FALL_EVENT, false);
}

void CharacterRenderer::Jump(float angle) {
    Animator* model = animator();
    if (!model) {
        return;
    }
    model->SetBool(ROLL_ANIM_EVENT, false);
    model->SetFloat(JUMP_ANGLE, angle);
    // A draw from the styles other than the last one, so none comes twice in a row.
    const int previous = static_cast<int>(_lastJumpIndex);
    // Only a previous style inside the valid range is excluded, so a start value outside it allows
    // a draw from all styles.
    const bool hadOne = previous >= 0 && previous < kJumpStyles;
    int style = engine().random().Range(0, hadOne ? kJumpStyles - 1 : kJumpStyles);
    // Closes the gap left by the excluded style. With four styles and 1 used last, the draw is 0
    // to 2: 0 stays, 1 becomes 2 and 2 becomes 3.
    if (hadOne && style >= previous) {
        ++style;
    }
    _lastJumpIndex = static_cast<float>(style);
    model->SetFloat(JUMP_ANIMATION_INDEX, _lastJumpIndex);
}

void CharacterRenderer::Fall() {
    if (Animator* model = animator()) {
        model->SetBool(FALL_EVENT, true);
    }
}

void CharacterRenderer::Knockdown() {
    if (Animator* model = animator()) {
        model->SetBool(KNOCKDOWN_ANIM_EVENT, true);
        // Without this a racer hit during a fall would still have its fall flag set after
        // recovering, as Recover does not clear it.
        model->SetBool(FALL_EVENT, false);
    }
}

void CharacterRenderer::Recover() {
    if (Animator* model = animator()) {
        model->SetBool(KNOCKDOWN_ANIM_EVENT, false);
        // Jump clears the roll flag, so a racer knocked down in mid-air needs it set again to run
        // on.
        model->SetBool(ROLL_ANIM_EVENT, true);
    }
}

void CharacterRenderer::OnFire(bool status) {
    Animator* model = animator();
    if (!model) {
        return;
    }
    model->SetBool(ONFIRE_INDEX, status);
    // Losing the fire restores the racer's own run style; catching fire leaves the style as it is.
    if (!status) {
        model->SetFloat(RUN_ANIMATION_INDEX, _runAnimationIndex);
    }
}

// Clears the knock-down, fall and roll flags so that none of them competes with the podium pose.
// The position stays set until StopDance replaces it with -1.
void CharacterRenderer::OnPodiumReached(int pos) {
    if (Animator* model = animator()) {
        model->SetInteger(PODIUM_POSIITON_INDEX, pos);
        model->SetBool(KNOCKDOWN_ANIM_EVENT, false);
        model->SetBool(FALL_EVENT, false);
        model->SetBool(ROLL_ANIM_EVENT, false);
    }
}

void CharacterRenderer::OnRaceStart() {
    _runAnimationIndex =
        static_cast<float>(engine().random().Range(kFirstOwnRunStyle, kLastOwnRunStyle + 1));
    if (Animator* model = animator()) {
        model->SetFloat(RUN_ANIMATION_INDEX, _runAnimationIndex);
        model->SetBool(ROLL_ANIM_EVENT, true);
        model->SetBool(FALL_EVENT, false);
        model->SetTrigger(RACE_START_EVENT);
    }
}

void CharacterRenderer::StopDance() {
    if (Animator* model = animator()) {
        model->SetInteger(PODIUM_POSIITON_INDEX, -1);
        model->SetTrigger(STOP_DANCE_EVENT);
    }
}

void CharacterRenderer::ChangeAnimationSpeed(int factorIndex, bool onRollingPowerup) {
    Animator* model = animator();
    if (!model) {
        return;
    }
    // The powerup's speed replaces the on-fire level's, and factorIndex is then not even checked.
    if (onRollingPowerup) {
        model->SetFloat(RUN_SPEED_ANIMATION_MULTIPLIER,
                        _powerupSettings->powerupRollAnimationSpeed);
        return;
    }
    const auto& levels = _otherSettings->onFireData;
    // An index outside the table is logged and the current speed kept, rather than reading past
    // the end.
    if (factorIndex < 0 || factorIndex >= static_cast<int>(levels.size())) {
        Log::Error("onFireData has no entry " + std::to_string(factorIndex), this);
        return;
    }
    model->SetFloat(RUN_SPEED_ANIMATION_MULTIPLIER,
                    levels[static_cast<std::size_t>(factorIndex)].animationSpeed);
}

// The knock-down flag is cleared along with the trigger, since it would otherwise stay set into
// the next level.
void CharacterRenderer::Resett() {
    if (Animator* model = animator()) {
        model->SetTrigger(RESET_EVENT);
        model->SetBool(KNOCKDOWN_ANIM_EVENT, false);
    }
}

// Ends a knock-down as well, so Unfreeze has only the frozen flag to clear and the racer does not
// thaw into lying down.
void CharacterRenderer::Freeze() {
    if (Animator* model = animator()) {
        model->SetBool(FREEZED_ANIM_EVENT, true);
        model->SetBool(KNOCKDOWN_ANIM_EVENT, false);
    }
}

void CharacterRenderer::Unfreeze() {
    if (Animator* model = animator()) {
        model->SetBool(FREEZED_ANIM_EVENT, false);
    }
}

}  // namespace brickfall
