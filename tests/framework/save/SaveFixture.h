#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/platform/PlatformServices.h"
#include "framework/FrameworkTypes.h"
#include "framework/save/Entity.h"
#include "framework/save/ISaveLoad.h"
#include "framework/save/SaveLoadSystem.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// Saves a plain record, which carries no type tag, and counts its restores.
class SavedNote : public Component, public ISaveLoad {
public:
    int restores = 0;
    std::unique_ptr<ComponentData> GetSaveData() override {
        return std::make_unique<ComponentData>();
    }
    void SetSaveData(const ComponentData&) override { ++restores; }
};

// Saves a record of a kind nobody registered, so no file can name its kind.
class SavedUnlisted : public Component, public ISaveLoad {
public:
    class Data : public ComponentData {};
    std::unique_ptr<ComponentData> GetSaveData() override { return std::make_unique<Data>(); }
    void SetSaveData(const ComponentData&) override {}
};

// Engines with the framework's types and the data folder in a fresh temporary folder; each
// engine made here shares that folder, as a game restarted on the same machine would.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() { Boot(engine); }

    // With the data folder in `dataFolder`, by default the fixture's folder.
    void Boot(Engine& target, std::optional<std::filesystem::path> dataFolder = {}) const {
        TypeRegistry& registry = TypeRegistry::Of(target);
        FrameworkTypes::Register(registry);
        registry.AddComponent<SavedNote>("SavedNote");
        registry.AddComponent<SavedUnlisted>("SavedUnlisted");
        PlatformServices::Install(target, dataFolder ? *dataFolder : folder.path());
    }

    static SaveLoadSystem& SystemOf(Engine& target) {
        if (auto* existing = target.FindObjectOfType<SaveLoadSystem>()) {
            return *existing;
        }
        return *target.CreateGameObject("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    }
    SaveLoadSystem& System() { return SystemOf(engine); }

    // An entity with its identifier in place before it wakes, as a scene file gives it.
    static GameObject& MakeEntity(Engine& target, const std::string& name, const std::string& id,
                                  Transform* parent = nullptr) {
        LifecycleBatch batch(target.lifecycle());
        GameObject& object = target.CreateGameObject(name);
        if (parent) {
            object.transform().SetParent(parent, false);
        }
        object.AddComponent<Entity>()->SetId(id);
        return object;
    }

    std::string SaveFile() const { return (folder / "SaveData.json").string(); }

    TemporaryFolder folder;
    CapturingLogSink log;
    Engine engine;
};

}  // namespace brickfall::testing
