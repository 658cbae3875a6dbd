#pragma once

#include "data/settings/RubberBandingSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the RubberBandingSettingsBase.
class RubberBandingSystem : public SettingsSystem<RubberBandingSettingsBase> {};

}  // namespace brickfall
