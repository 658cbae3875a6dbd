#pragma once

#include "data/settings/GameSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the GameSettingsBase; at creation asks for 60 frames per second when the asset says so.
class GameSettingsSystem : public SettingsSystem<GameSettingsBase> {
protected:
    void Awake() override;
};

}  // namespace brickfall
