#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/FrameworkTypes.h"
#include "tests/support/ExampleScene.h"

namespace brickfall::testing {

// A scene file (by default one of the shipped examples) with the framework's types, loaded as
// the game loads a scene and built by a first frame, in which the registry becomes ready.
class ExampleScene {
public:
    explicit ExampleScene(const std::string& path,
                          const std::filesystem::path& assetsFolder = BRICKFALL_SOURCE_ASSETS) {
        FrameworkTypes::Register(TypeRegistry::Of(engine));
        LoadExampleScene(engine, assetsFolder, path);
        Frames(1);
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
};

}  // namespace brickfall::testing
