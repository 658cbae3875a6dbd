#pragma once

#include "data/settings/LevelSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the LevelSettingsBase.
class LevelSettingsSystem : public SettingsSystem<LevelSettingsBase> {};

}  // namespace brickfall
