#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "framework/System.h"
#include "framework/resources/ResourcesDataBase.h"

namespace brickfall {

// Serves the resources database: paths by guid and assets loaded by their short name.
// Unlike the database's own lookups, these say in the log why they come back empty.
class ResourcesSystem : public System {
public:
    AssetRef<ResourcesDataBase> dataBase;

    // None (with a warning) when no item has that guid.
    const std::string* GetFilePathByGuid(std::string_view aGuid) const;

    // The asset of the first item with that name, loaded from the assets folder: a shared
    // data asset, or for T = GameObject the template's inactive root. None when no item has
    // that name (a warning) or the file does not load as a T (the loader's error).
    template <class T>
    auto LoadByName(std::string_view name) const {
        using Loaded =
            std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<T>>;
        const AssetItem* item = FindByName(name);
        AssetDatabase* assets = item ? Assets() : nullptr;
        if (!assets) {
            return Loaded{};
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return assets->LoadTemplate(item->filePath);
        } else {
            return assets->LoadAsset<T>(item->filePath);
        }
    }

    static void Describe(TypeBuilder<ResourcesSystem>& type) {
        type.Field("dataBase", &ResourcesSystem::dataBase);
    }

private:
    // None, with the reason in the log, when there is no database to ask.
    const ResourcesDataBase* DataBase() const;
    const AssetItem* FindByName(std::string_view name) const;
    AssetDatabase* Assets() const;
};

}  // namespace brickfall
