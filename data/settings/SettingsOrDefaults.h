#pragma once

#include "engine/assets/AssetRef.h"

namespace brickfall {

// The asset, or a freshly made one holding the code defaults when it failed to load, so a
// reader works on the documented defaults instead of stopping.
template <class Asset>
const Asset& SettingsOrDefaults(const AssetRef<Asset>& settings) {
    static const Asset defaults;
    return settings ? *settings.Get() : defaults;
}

}  // namespace brickfall
