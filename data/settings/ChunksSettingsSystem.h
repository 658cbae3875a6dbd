#pragma once

#include "data/settings/ChunksSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the ChunksSettingsBase.
class ChunksSettingsSystem : public SettingsSystem<ChunksSettingsBase> {};

}  // namespace brickfall
