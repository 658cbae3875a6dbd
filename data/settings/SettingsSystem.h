#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "framework/System.h"

namespace brickfall {

// A system that serves one settings asset, assigned in designer data and never replaced.
template <class Asset>
class SettingsSystem : public System {
public:
    AssetRef<Asset> settingsBase;

    // None when the asset failed to load.
    Asset* SettingsBase() const { return settingsBase.Get(); }

    template <class Type>
    static void Describe(TypeBuilder<Type>& type) {
        type.Field("settingsBase", &SettingsSystem::settingsBase);
    }
};

}  // namespace brickfall
