#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// One indexed asset of the resources database.
struct AssetItem {
    // The short name that lookups by name use.
    std::string name;
    // The asset path in the assets folder, without extension: what the loader takes.
    std::string filePath;
    // The file as the project names it: the assets folder's name, the path, the extension.
    std::string fullPath;
    // Stays with the asset when it is renamed or moved, so references by guid survive.
    std::string guid;

    static void Describe(TypeBuilder<AssetItem>& type) {
        type.Field("name", &AssetItem::name)
            .Field("filePath", &AssetItem::filePath)
            .Field("fullPath", &AssetItem::fullPath)
            .Field("guid", &AssetItem::guid);
    }
};

}  // namespace brickfall
