#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeDescription.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkTypes.h"

namespace brickfall::testing {

// The shipped designer data with the UI and framework types, as the framework's example
// scenes need it.
inline AssetDatabase& OpenExampleAssets(Engine& engine) {
    TypeRegistry& registry = TypeRegistry::Of(engine);
    UiTypes::Register(registry);
    FrameworkTypes::Register(registry);
    return AssetDatabase::Install(engine, BRICKFALL_SOURCE_ASSETS);
}

// Builds an example scene file into a new active scene, all of it before any Awake.
inline Scene& BootExampleScene(Engine& engine, std::string_view path) {
    Scene& scene = engine.scenes().CreateScene(std::string(path));
    engine.scenes().SetActiveScene(scene);
    engine.Build(scene, [&](Scene& built) {
        EXPECT_TRUE(AssetDatabase::Of(engine)->BuildScene(path, built)) << path;
    });
    return scene;
}

// Sets designer fields of a component as its data would; references are paths from the
// component's object.
template <class T>
void SetDesignerFields(T& component, const nlohmann::json& fields) {
    ReadContext context(nullptr, "test fields");
    context.SetOwner(&component.gameObject());
    TypeDescription::Of<T>().Read(fields, &component, context);
    context.ResolveReferences();
}

}  // namespace brickfall::testing
