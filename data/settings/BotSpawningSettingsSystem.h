#pragma once

#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the BotSpawningSettingsBase.
class BotSpawningSettingsSystem : public SettingsSystem<BotSpawningSettingsBase> {};

}  // namespace brickfall
