/*
 * Applies the frame-rate flag on waking; without an asset, or with the flag off, the target rate
 * is left alone.
 */
#include "data/settings/GameSettingsSystem.h"

#include "engine/core/Engine.h"

namespace brickfall {

void GameSettingsSystem::Awake() {
    if (SettingsBase() && SettingsBase()->force60Fps) {
        engine().time().SetTargetFrameRate(60);
    }
}

}  // namespace brickfall
