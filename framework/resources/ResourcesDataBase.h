#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "framework/resources/AssetItem.h"

namespace brickfall {

// The index of the assets that can be loaded by path at run time, so that one can be found
// by a short name or a stable guid. Written by tools/resources_index, read-only at run time.
// Every lookup scans `assets` in order with an exact, case-sensitive comparison; the first
// match wins, and none comes back (silently) when nothing matches.
class ResourcesDataBase {
public:
    static constexpr std::string_view kResourcesFolderMarker = "/Resources/";

    std::string id;
    // Asset paths (files or folders) that indexing leaves out.
    std::vector<std::string> excludePaths;
    std::vector<AssetItem> assets;

    const AssetItem* GetAssetItemByResourcePath(std::string_view filePath) const;
    const AssetItem* GetAssetItemByGuid(std::string_view guid) const;
    const AssetItem* GetAssetItemByName(std::string_view name) const;
    // The filePath of the first item with that guid; none when there is no such item.
    const std::string* GetResourcePathByGuid(std::string_view guid) const;
    // The part of `path` after the last "/Resources/", without its extension; a path with
    // no such folder keeps all of itself but the extension.
    static std::string GetResourcePathWithoutExtension(std::string_view path);

    // Every exclude path and file path is an asset path, so nothing can name a file outside
    // the assets folder.
    void Validate(ReadContext& context) const;

    static void Describe(TypeBuilder<ResourcesDataBase>& type) {
        type.Field("id", &ResourcesDataBase::id)
            .Field("excludePaths", &ResourcesDataBase::excludePaths)
            .Field("assets", &ResourcesDataBase::assets);
    }

private:
    const AssetItem* FirstWith(std::string AssetItem::*field, std::string_view value) const;
};

}  // namespace brickfall
