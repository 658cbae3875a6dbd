#pragma once

#include "data/settings/PowerupSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the PowerupSettingsBase.
class PowerupSettingsSystem : public SettingsSystem<PowerupSettingsBase> {};

}  // namespace brickfall
