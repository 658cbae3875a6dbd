#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "engine/assets/AssetRef.h"
#include "engine/assets/FieldCodec.h"

namespace brickfall {

// A component's hold on one settings asset, bound once when the component is created: the
// designer's asset when it loaded, else a fresh object holding the code defaults. Readers
// never check for a missing asset. The hold shares ownership of the asset with the asset
// store, so it stays valid for as long as its component keeps it, whichever goes first.
template <class Asset>
class BoundSettings {
public:
    // Reads as the code defaults until bound; a designer field left out stays so.
    BoundSettings() = default;
    explicit BoundSettings(AssetRef<Asset> asset)
        : _loaded(static_cast<bool>(asset)),
          _asset(_loaded ? std::move(asset) : AssetRef<Asset>({}, std::make_shared<Asset>())) {}

    const Asset& operator*() const { return _asset ? *_asset.Get() : CodeDefaults(); }
    const Asset* operator->() const { return &**this; }
    // The few run-time writes the game makes to its settings (level indexes, debug options):
    // in memory only, and seen by every reader of the same asset.
    Asset& Writable() const {
        assert(_asset && "settings written before they were bound");
        return *_asset.Get();
    }
    // False on the code defaults: for the rare reader to whom a missing asset means
    // something else than its defaults.
    bool loaded() const { return _loaded; }

private:
    static const Asset& CodeDefaults() {
        static const Asset defaults;
        return defaults;
    }

    bool _loaded = false;
    AssetRef<Asset> _asset;
};

// A settings asset assigned on a template binds as it is read.
template <class T>
struct FieldCodec<BoundSettings<T>> : CopiedByValue<BoundSettings<T>> {
    static void Read(const nlohmann::json& data, BoundSettings<T>& value, ReadContext& context) {
        AssetRef<T> asset;
        FieldCodec<AssetRef<T>>::Read(data, asset, context);
        value = BoundSettings<T>(std::move(asset));
    }
};

}  // namespace brickfall
