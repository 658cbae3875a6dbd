#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/FrameworkTypes.h"

namespace brickfall::testing {

// Boots a scene file, by default one of the shipped examples, as the game would, with the
// framework's types.
class ExampleScene {
public:
    explicit ExampleScene(const std::string& path,
                          const std::filesystem::path& assetsFolder = BRICKFALL_SOURCE_ASSETS) {
        FrameworkTypes::Register(TypeRegistry::Of(engine));
        AssetDatabase& assets = AssetDatabase::Install(engine, assetsFolder);
        // In one batch, as a scene load builds it: every object is in place before any wakes.
        engine.Build(engine.scenes().CreateScene("Example"),
                     [&](Scene& scene) { built = assets.BuildScene(path, scene); });
    }

    GameObject& Object(const std::string& path) const {
        GameObject* found = engine.Find(path);
        if (!found) {
            throw std::logic_error("the example has no object " + path);
        }
        return *found;
    }
    void Frames(int count) { HeadlessDriver(engine, kFrameTime).RunFrames(count); }

    static constexpr float kFrameTime = 1.0f / 60.0f;
    Engine engine;
    bool built = false;
};

}  // namespace brickfall::testing
