/*
 * Keeps the counter in memory and mirrors it to the preference store: Awake reads it once, and
 * both changes go through Store.
 */
#include "data/player/LinearProgressionSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"

namespace brickfall {

void LinearProgressionSystem::Awake() {
    // A player with no stored value starts at 0.
    _currentLevel = PlatformServices::PreferencesOf(engine()).GetInt(CurrentLevel, 0);
}

void LinearProgressionSystem::WinCurrentLevel() {
    ++_currentLevel;
    Store();
}

void LinearProgressionSystem::ResetProgression() {
    _currentLevel = 0;
    Store();
}

void LinearProgressionSystem::Store() {
    PreferenceStore& preferences = PlatformServices::PreferencesOf(engine());
    preferences.SetInt(CurrentLevel, _currentLevel);
    // SetInt alone is not relied on to last; Save follows every change.
    preferences.Save();
}

}  // namespace brickfall
