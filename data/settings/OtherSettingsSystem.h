#pragma once

#include "data/settings/OtherSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the OtherSettingsBase.
class OtherSettingsSystem : public SettingsSystem<OtherSettingsBase> {};

// Tiles and buildings are put to sleep only when designer data asks for it: a track built
// without its settings keeps every piece awake.
inline bool OptimizationRequested(const BoundSettings<OtherSettingsBase>& settings) {
    return settings.loaded() && settings->optimizationMode();
}

}  // namespace brickfall
