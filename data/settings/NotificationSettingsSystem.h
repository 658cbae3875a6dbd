#pragma once

#include "data/settings/NotificationSettingsBase.h"
#include "data/settings/SettingsSystem.h"

namespace brickfall {

// Serves the NotificationSettingsBase.
class NotificationSettingsSystem : public SettingsSystem<NotificationSettingsBase> {};

}  // namespace brickfall
