/*
 * Puts log messages around the database's silent lookups. Both lookups first go through DataBase
 * and then search, and the pointers they return lead into the database's own items.
 */
#include "framework/resources/ResourcesSystem.h"

#include "engine/core/Log.h"

namespace brickfall {

// Logs the error but still returns, so callers have to handle null.
const ResourcesDataBase* ResourcesSystem::DataBase() const {
    if (!dataBase) {
        Log::Error("[ResourcesSystem] No resources database is set", this);
    }
    return dataBase.Get();
}

const std::string* ResourcesSystem::GetFilePathByGuid(std::string_view aGuid) const {
    const ResourcesDataBase* index = DataBase();
    const std::string* path = index ? index->GetResourcePathByGuid(aGuid) : nullptr;
    // Warns only when a database was searched; a missing one has already been logged by DataBase,
    // and a second message would mislead.
    if (index && !path) {
        Log::Warning("[ResourcesSystem] No asset with guid '" + std::string(aGuid) +
                         "' in the resources database",
                     this);
    }
    return path;
}

const AssetItem* ResourcesSystem::FindByName(std::string_view name) const {
    const ResourcesDataBase* index = DataBase();
    const AssetItem* item = index ? index->GetAssetItemByName(name) : nullptr;
    if (index && !item) {
        Log::Warning("[ResourcesSystem] No asset named '" + std::string(name) +
                         "' in the resources database",
                     this);
    }
    return item;
}

// Null when no asset database is open for the engine, after logging the error.
AssetDatabase* ResourcesSystem::Assets() const {
    AssetDatabase* assets = AssetDatabase::Of(engine());
    if (!assets) {
        Log::Error("[ResourcesSystem] No assets folder is open", this);
    }
    return assets;
}

}  // namespace brickfall
