#pragma once

#include <string>

#include "characters/CharacterTypes.h"
#include "characters/PlayerTypes.h"
#include "data/DataTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "presentation/feedback/FeedbackTypes.h"
#include "tests/characters/CharacterFixture.h"

namespace brickfall::testing {

// The shipped designer data with every type the racers' templates use, and the shipped
// layers, on the fixture's track.
class ShippedAssetsFixture : public CharacterFixture {
protected:
    ShippedAssetsFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        AnimTypes::Register(registry);
        PhysicsTypes::Register(registry);
        RenderTypes::Register(registry);
        FeedbackTypes::Register(registry);
        CharacterTypes::Register(registry);
        PlayerTypes::Register(registry);
        DataTypes::Register(registry);
        // The bots carry their off-screen indicator and its icon.
        UiTypes::Register(registry);
        PresentationTypes::Register(registry);
        AssetDatabase& database = AssetDatabase::Install(engine, BRICKFALL_SOURCE_ASSETS);
        if (const auto layers = database.LoadAsset<LayerSettings>("settings/layers")) {
            layers->ApplyTo(engine.layers(), world());
        }
    }

    // A clone of the shipped template at `path`.
    GameObject& Clone(const std::string& path) {
        const GameObject* original = AssetDatabase::Of(engine)->LoadTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        return Instantiator::Instantiate(*original);
    }
};

}  // namespace brickfall::testing
