#include "app/ContentPreload.h"

#include <algorithm>
#include <vector>

#include "app/LevelPreview.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/ZoningSettingsBase.h"
#include "data/sound/SoundSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/LevelController.h"
#include "game/level/LevelLayout.h"

namespace brickfall {

ContentPreload::Loaded ContentPreload::LoadAll(Engine& engine) {
    return {LayEveryLevel(engine), LoadEveryTrack(engine)};
}

namespace {

// Past the designed sequence any level can come at any band's number of bot lines, and each
// line takes its own copy of every chunk, so the most lines of any band cover every race.
int MostBotLines(const BotSpawningSettingsBase* bots) {
    int most = 0;
    for (const auto& band : bots ? bots->botSpawningData.zones
                                 : std::vector<BotSpawningSettingsBase::BotSpawningInfo>{}) {
        most = std::max(most, band.maxBotLines);
    }
    return most;
}

void HandBack(Engine& engine, LevelController& track) {
    // Laid pieces meet the physics at its next step, and a building goes back to sleep on its
    // return, so it would build its bodies, shapes and joints the first time it wakes in a
    // race and keep them in its pool from then on. Built now, the first race already holds
    // what every later one will.
    PhysicsWorld::Of(engine).Flush();
    track.ReturnPiecesToPool();
    engine.DestroyImmediate(track.gameObject());
}

}  // namespace

int ContentPreload::LayEveryLevel(Engine& engine) {
    AssetDatabase* database = AssetDatabase::Of(engine);
    if (!database || !ServiceLocator::GetSystem<PoolSystem>(engine)) {
        return 0;
    }
    const auto levels = database->LoadAsset<LevelSettingsBase>(LevelPreview::kLevelSettings);
    const auto zoning = database->LoadAsset<ZoningSettingsBase>(LevelPreview::kZoningSettings);
    const auto bots =
        database->LoadAsset<BotSpawningSettingsBase>(LevelPreview::kBotSpawningSettings);
    if (!levels || !zoning) {
        return 0;
    }
    LevelSettingsBase::LevelsData& list = levels->levelsData;
    list.InitLevels();
    const int lines = MostBotLines(bots.get());
    const Random before = engine.random();
    // A generated level draws its pieces afresh each time: every piece of each zone is laid
    // too, all in one track, as the longest draw would lay them.
    for (const ZoningSettingsBase::ZoningInfo& zone : zoning->zoningData.zoning) {
        auto* track = engine.CreateGameObject("LevelController").AddComponent<LevelController>();
        track->Init(zone, lines);
        track->GenerateLevel(zone.levelPieces);
        HandBack(engine, *track);
    }
    int laid = 0;
    for (const LevelSettingsBase::LevelData* level : list.allLevels) {
        // A level that can't be laid is reported when a race comes to it.
        if (const auto* zone = zoning->zoningData.GetZoningFromLevelNum(level->Id)) {
            HandBack(engine, *LevelLayout::Lay(engine, list, *level, *zone, lines));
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
