#pragma once

#include "data/settings/OtherSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the OtherSettingsBase.
class OtherSettingsSystem : public SettingsSystem<OtherSettingsBase> {};

}  // namespace brickfall
