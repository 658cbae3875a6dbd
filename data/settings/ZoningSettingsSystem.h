#pragma once

#include "data/settings/SettingsSystem.h"
#include "data/settings/ZoningSettingsBase.h"

namespace brickfall {

// Serves the ZoningSettingsBase.
class ZoningSettingsSystem : public SettingsSystem<ZoningSettingsBase> {};

}  // namespace brickfall
