/*
 * Enters slow motion in one step and leaves it gradually. Starting applies a configured factor to
 * the engine clock; stopping only raises _fadeOut, and Update then lifts the scale frame by frame
 * until SetFullSpeed restores both clock values. Awake has to bind the settings before a start or
 * a query reads them.
 */
#include "game/race/TimeManager.h"

#include "data/settings/OtherSettingsSystem.h"
#include "data/sound/SoundSystem.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void TimeManager::Awake() {
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

const OtherSettingsBase& TimeManager::settings() const {
    return *_otherSettings;
}

// A factor of 0.5 turns the 0.02 physics step into 0.01. The scale is read back from the clock, so
// the step follows the value the clock holds.
void TimeManager::DoSlowDown(float factor) {
    Time& time = engine().time();
    time.SetTimeScale(factor);
    // A stopped clock owes no steps, so the step it had is kept rather than set to zero.
    if (const float step = time.timeScale() * kBasePhysicsStep; step > 0.0f) {
        time.SetFixedDeltaTime(step);
    }
}

void TimeManager::StartSlowDown() {
    // Cancels a fade still under way; otherwise Update would go on raising the scale out of the
    // slow motion just started.
    _fadeOut = false;
    DoSlowDown(settings().slowdownFactor);
    MuffleEffects(true);
}

void TimeManager::StopSlowDown() {
    _fadeOut = true;
    MuffleEffects(false);
}

void TimeManager::MuffleEffects(bool muffled) {
    if (SoundSystem* sounds = SoundSystem::Of(engine())) {
        sounds->MuffleEffects(muffled);
    }
}

void TimeManager::StartTutorialSlowDown() {
    DoSlowDown(settings().tutorialSlowdownFactor);
}

void TimeManager::StopTutorialSlowDown() {
    SetFullSpeed();
}

void TimeManager::SetFullSpeed() {
    Time& time = engine().time();
    time.SetTimeScale(1.0f);
    time.SetFixedDeltaTime(kBasePhysicsStep);
}

bool TimeManager::IsSlowDownActive() const {
    // An exact comparison, so it turns false as soon as the fade moves the scale off the factor.
    return engine().time().timeScale() == settings().slowdownFactor;
}

bool TimeManager::IsTutorialSlowDownActive() const {
    return engine().time().timeScale() == settings().tutorialSlowdownFactor;
}

void TimeManager::Update() {
    if (!_fadeOut) {
        return;
    }
    Time& time = engine().time();
    // The physics step keeps its slow value until full speed is back.
    const float length = settings().slowdownFadeOutLength;
    // Unscaled time keeps the slow scale from stretching its own fade. A length of 0 or less adds
    // a whole 1, which ends the fade in this frame.
    const float rise = length > 0.0f ? time.unscaledDeltaTime() / length : 1.0f;
    time.SetTimeScale(time.timeScale() + rise);
    if (time.timeScale() >= 1.0f) {
        SetFullSpeed();
        _fadeOut = false;
    }
}

}  // namespace brickfall
