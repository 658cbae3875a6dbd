#include "app/ContentPreload.h"

#include <string>

#include "app/LevelPreview.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "data/sound/SoundSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/LevelController.h"
#include "game/level/LevelLayout.h"

namespace brickfall {

ContentPreload::Loaded ContentPreload::LoadAll(Engine& engine) {
    return {LayEveryLevel(engine), LoadEveryTrack(engine)};
}

int ContentPreload::LayEveryLevel(Engine& engine) {
    AssetDatabase* database = AssetDatabase::Of(engine);
    if (!database || !ServiceLocator::GetSystem<PoolSystem>(engine)) {
        return 0;
    }
    const auto levels = database->LoadAsset<LevelSettingsBase>(LevelPreview::kLevelSettings);
    const auto zoning = database->LoadAsset<ZoningSettingsBase>(LevelPreview::kZoningSettings);
    const auto bots =
        database->LoadAsset<BotSpawningSettingsBase>(LevelPreview::kBotSpawningSettings);
    if (!levels) {
        return 0;
    }
    levels->levelsData.InitLevels();
    const int count = static_cast<int>(levels->levelsData.allLevels.size());
    const Random before = engine.random();
    int laid = 0;
    for (int levelId = 0; levelId < count; ++levelId) {
        std::string error;
        // A level that can't be laid is reported when a race comes to it.
        LevelController* level =
            LevelLayout::Build(engine, {levels.get(), zoning.get(), bots.get()}, levelId, error);
        if (level) {
            level->ReturnPiecesToPool();
            engine.DestroyImmediate(level->gameObject());
            ++laid;
        }
    }
    engine.random() = before;
    return laid;
}

int ContentPreload::LoadEveryTrack(Engine& engine) {
    const SoundSystem* sounds = SoundSystem::Of(engine);
    const SoundSettingsBase* settings = sounds ? sounds->SettingsBase() : nullptr;
    const AssetDatabase* database = AssetDatabase::Of(engine);
    if (!settings || !database) {
        return 0;
    }
    int loaded = 0;
    for (const SoundSettingsBase::MusicTrack& track : settings->music) {
        // The path the sound system asks for, so its first play finds the clip decoded.
        loaded += Audio::Of(engine).Load(database->root() / track.file) ? 1 : 0;
    }
    return loaded;
}

}  // namespace brickfall
