/*
 * Ties the string names used in data to the C++ types behind them, for the whole data layer in one
 * pass over the registry. Most entries come in pairs: an asset holding the values, then the
 * component that serves it. Each string here equals its class name, but the string is what data
 * refers to, so a class can be renamed freely while its string stays as it is.
 */
#include "data/DataTypes.h"

#include "data/player/LinearProgressionSystem.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/BotSpawningSettingsSystem.h"
#include "data/settings/ChunksSettingsSystem.h"
#include "data/settings/FeedbackSettingsSystem.h"
#include "data/sound/SoundSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "data/settings/LevelSettingsSystem.h"
#include "data/settings/NotificationSettingsSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "data/settings/RubberBandingSystem.h"
#include "data/settings/ZoningSettingsSystem.h"
#include "data/tracking/ProgressionAnalyticsSystem.h"
#include "data/tracking/TrackingSystem.h"
#include "engine/assets/TypeRegistry.h"

namespace brickfall {

void DataTypes::Register(TypeRegistry& registry) {
    // The asset is the plain record, and the component on the next line loads and saves it. They
    // are registered through different calls because a record is data, while a system is attached
    // as a component.
    registry.AddAsset<PlayerDataBase>("PlayerDataBase");
    registry.AddComponent<PlayerDataSystem>("PlayerDataSystem");
    // Has no asset beside it: its one counter lives in the preference store, so there is nothing
    // to assign.
    registry.AddComponent<LinearProgressionSystem>("LinearProgressionSystem");
    registry.AddAsset<GameSettingsBase>("GameSettingsBase");
    registry.AddComponent<GameSettingsSystem>("GameSettingsSystem");
    registry.AddAsset<LevelSettingsBase>("LevelSettingsBase");
    registry.AddComponent<LevelSettingsSystem>("LevelSettingsSystem");
    registry.AddAsset<ZoningSettingsBase>("ZoningSettingsBase");
    registry.AddComponent<ZoningSettingsSystem>("ZoningSettingsSystem");
    registry.AddAsset<ChunksSettingsBase>("ChunksSettingsBase");
    registry.AddComponent<ChunksSettingsSystem>("ChunksSettingsSystem");
    registry.AddAsset<BotSpawningSettingsBase>("BotSpawningSettingsBase");
    registry.AddComponent<BotSpawningSettingsSystem>("BotSpawningSettingsSystem");
    // This pair breaks the naming pattern: the asset carries "Settings" in its name and the
    // component does not. The sound pair at the end does the same.
    registry.AddAsset<RubberBandingSettingsBase>("RubberBandingSettingsBase");
    registry.AddComponent<RubberBandingSystem>("RubberBandingSystem");
    registry.AddAsset<OtherSettingsBase>("OtherSettingsBase");
    registry.AddComponent<OtherSettingsSystem>("OtherSettingsSystem");
    registry.AddAsset<PowerupSettingsBase>("PowerupSettingsBase");
    registry.AddComponent<PowerupSettingsSystem>("PowerupSettingsSystem");
    registry.AddAsset<FeedbackSettingsBase>("FeedbackSettingsBase");
    registry.AddComponent<FeedbackSettingsSystem>("FeedbackSettingsSystem");
    registry.AddAsset<NotificationSettingsBase>("NotificationSettingsBase");
    registry.AddComponent<NotificationSettingsSystem>("NotificationSettingsSystem");
    // This component and the next are registered without a settings asset of their own.
    registry.AddComponent<TrackingSystem>("TrackingSystem");
    registry.AddComponent<ProgressionAnalyticsSystem>("ProgressionAnalyticsSystem");
    registry.AddAsset<SoundSettingsBase>("SoundSettingsBase");
    registry.AddComponent<SoundSystem>("SoundSystem");
}

}  // namespace brickfall
