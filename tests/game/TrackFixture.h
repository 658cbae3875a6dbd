/*
 * Provides the shared ground for tests that build levels, single pieces and racers from assets.
 * The constructor registers the types, writes the assets to a temporary folder, opens the database
 * on it and loads the settings and zoning. The helpers then create objects in that one engine, so
 * what they return is of use only while the fixture lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "data/DataTypes.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/LevelTypes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TrackAssets.h"
#include "world/WorldTypes.h"

namespace brickfall::testing {

// A racer whose state a test sets.
class TrackRacer : public CharacterController {
public:
    // Writes the field directly, so nothing that CharacterController might do on a change of state
    // takes place.
    void SetState(States state) { _state = state; }
};

// The tiny track assets on disk, loaded through the real asset database, with a pool
// system and the other settings registered the way the bootstrap scene does.
class TrackFixture : public ::testing::Test {
protected:
    TrackFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        PhysicsTypes::Register(registry);
        RenderTypes::Register(registry);
        FrameworkTypes::Register(registry);
        DataTypes::Register(registry);
        WorldTypes::Register(registry);
        LevelTypes::Register(registry);
        // The files are written before the database is installed on their folder. UseOtherSettings
        // below needs both the database pointer and the service locator, so it comes after them.
        TrackAssets::Write(folder.path());
        database = &AssetDatabase::Install(engine, folder.path());
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<PoolSystem>(engine);
        UseOtherSettings("settings/other");
        zoning = database->LoadAsset<ZoningSettingsBase>("settings/zoning");
    }

    // Adds the system on the first call and reuses it later, so a test can switch to another
    // settings file while code that holds the system keeps a valid pointer.
    void UseOtherSettings(const std::string& path) {
        auto* system = ServiceLocator::GetSystem<OtherSettingsSystem>(engine);
        if (!system) {
            system = ServiceLocator::AddSystem<OtherSettingsSystem>(engine);
        }
        system->settingsBase =
            AssetRef<OtherSettingsBase>(path, database->LoadAsset<OtherSettingsBase>(path));
    }

    // Refers into the loaded zoning asset, which must have at least one zone; the reference lasts
    // as long as that asset does.
    const ZoningSettingsBase::ZoningInfo& zone() const { return zoning->zoningData.zoning[0]; }

    // The loaded template is dereferenced at once, so the path must name one that the database can
    // load.
    TemplateRef Template(const std::string& path) {
        return TemplateRef(path, *database->LoadTemplate(path));
    }

    // Each call makes a new holder object, so a test can have several levels side by side, all set
    // up with the first zone.
    LevelController& NewLevel(int lines) {
        GameObject& holder = engine.CreateGameObject("LevelController");
        auto* level = holder.AddComponent<LevelController>();
        level->Init(zone(), lines);
        return *level;
    }

    // A piece laid by itself at the origin, as the level controller lays one.
    LevelPieceEditor& LoosePiece(const std::string& path, int lines) {
        // The template must carry a LevelPieceEditor on its root object, as the lookup result is
        // used directly. Tiles are laid before they are cached, and the chunks come last.
        GameObject& piece = Instantiator::Instantiate(*database->LoadTemplate(path));
        auto* editor = piece.GetComponent<LevelPieceEditor>();
        editor->PlaceEnvironmentTiles(zone());
        editor->CacheEnvironmentTiles();
        editor->GenerateChunks(lines);
        return *editor;
    }

    // Only z differs between racers, so tests can set their order along the track with one number.
    TrackRacer& Racer(const std::string& name, float z = 0.0f) {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition({0, 0, z});
        return *object.AddComponent<TrackRacer>();
    }

    // The player comes first, then the bots numbered from 1: a count of 3 gives Player, Bot_1 and
    // Bot_2, all at z = 0. A count of 0 gives an empty list.
    std::vector<CharacterController*> Racers(int count) {
        std::vector<CharacterController*> racers;
        for (int index = 0; index < count; ++index) {
            racers.push_back(&Racer(index == 0 ? "Player" : "Bot_" + std::to_string(index)));
        }
        return racers;
    }

    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }

    // Members are destroyed in reverse order, so the log and the folder declared before the engine
    // still exist while it shuts down. Keep them above it.
    CapturingLogSink log;
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
    std::shared_ptr<ZoningSettingsBase> zoning;
};

}  // namespace brickfall::testing
