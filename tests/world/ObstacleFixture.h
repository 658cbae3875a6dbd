#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/world/BuildingFixture.h"
#include "world/WorldTypes.h"

namespace brickfall::testing {

// Builds small worlds from the designer's object grammar, read by the real loader, with
// data assets (animator controllers) from a scratch asset folder.
class ObstacleFixture : public BuildingFixture {
protected:
    ObstacleFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        AnimTypes::Register(registry);
        PhysicsTypes::Register(registry);
        RenderTypes::Register(registry);
        WorldTypes::Register(registry);
        _database = &AssetDatabase::Install(engine, assets.path());
    }

    GameObject& Build(std::string_view json) {
        LifecycleBatch batch(engine.lifecycle());
        ReadContext context(_database, "fixture");
        GameObject& root =
            ObjectReader(TypeRegistry::Of(engine), context)
                .Read(nlohmann::json::parse(json), engine.scenes().GetActiveScene(), nullptr);
        context.ResolveReferences();
        return root;
    }

    // Adds a T to `object` with designer fields read from `json`; references are paths from
    // `object` and may name components added in code.
    template <class T>
    T& AddConfigured(GameObject& object, std::string_view json) {
        LifecycleBatch batch(engine.lifecycle());
        T* component = object.AddComponent<T>();
        ReadContext context(_database, "fixture");
        context.SetOwner(&object);
        TypeDescription::Of<T>().Read(nlohmann::json::parse(json), component, context);
        context.ResolveReferences();
        return *component;
    }

    template <class T>
    T& Find(GameObject& root, std::string_view path) {
        Transform* found = path.empty() ? &root.transform() : root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->gameObject().GetComponent<T>();
    }

    TemporaryFolder assets;

private:
    AssetDatabase* _database = nullptr;
};

}  // namespace brickfall::testing
