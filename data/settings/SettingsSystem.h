#pragma once

#include "data/settings/BoundSettings.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "framework/ServiceLocator.h"
#include "framework/System.h"

namespace brickfall {

// A system that serves one settings asset, assigned in designer data and never replaced.
template <class Asset>
class SettingsSystem : public System {
public:
    using AssetType = Asset;

    AssetRef<Asset> settingsBase;

    // None when the asset failed to load.
    Asset* SettingsBase() const { return settingsBase.Get(); }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("settingsBase", &SettingsSystem::settingsBase);
    }
};

// What a component binds to when it is created: the asset its settings system serves, or
// the code defaults when the system or its asset is missing.
template <class ServingSystem>
BoundSettings<typename ServingSystem::AssetType> SettingsOf(Engine& engine) {
    const ServingSystem* system = ServiceLocator::GetSystem<ServingSystem>(engine);
    return BoundSettings<typename ServingSystem::AssetType>(
        system ? system->settingsBase : AssetRef<typename ServingSystem::AssetType>{});
}

}  // namespace brickfall
