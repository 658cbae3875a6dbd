#pragma once

#include "data/settings/FeedbackSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the FeedbackSettingsBase.
class FeedbackSettingsSystem : public SettingsSystem<FeedbackSettingsBase> {};

}  // namespace brickfall
