/*
 * Answers lookups over the asset list, trims project paths down to loadable ones and checks the
 * paths of a database being read. The public lookups differ just in the field they hand to
 * FirstWith.
 */
#include "framework/resources/ResourcesDataBase.h"

#include <algorithm>

#include "engine/assets/AssetPath.h"
#include "engine/assets/ReadContext.h"

namespace brickfall {
namespace {

void RequireAssetPath(const std::string& path, ReadContext& context) {
    if (!AssetPath::IsValid(path)) {
        context.Fail("'" + path + "' is not an asset path (relative, '/'-separated, no '..')");
    }
}

}  // namespace

// The result points into `assets`, so it holds only until that vector is changed or destroyed.
const AssetItem* ResourcesDataBase::FirstWith(std::string AssetItem::*field,
                                              std::string_view value) const {
    const auto found = std::find_if(assets.begin(), assets.end(),
                                    [&](const AssetItem& item) { return item.*field == value; });
    return found == assets.end() ? nullptr : &*found;
}

const AssetItem* ResourcesDataBase::GetAssetItemByResourcePath(std::string_view filePath) const {
    return FirstWith(&AssetItem::filePath, filePath);
}

const AssetItem* ResourcesDataBase::GetAssetItemByGuid(std::string_view guid) const {
    return FirstWith(&AssetItem::guid, guid);
}

const AssetItem* ResourcesDataBase::GetAssetItemByName(std::string_view name) const {
    return FirstWith(&AssetItem::name, name);
}

const std::string* ResourcesDataBase::GetResourcePathByGuid(std::string_view guid) const {
    const AssetItem* item = GetAssetItemByGuid(guid);
    return item ? &item->filePath : nullptr;
}

std::string ResourcesDataBase::GetResourcePathWithoutExtension(std::string_view path) {
    // The last marker counts. In "Game/Resources/UI/Panel.prefab" it is found at 4 and is 11 long,
    // so 15 characters go and "UI/Panel.prefab" is left, which then loses its extension and
    // becomes "UI/Panel".
    if (const std::size_t marker = path.rfind(kResourcesFolderMarker);
        marker != std::string_view::npos) {
        path.remove_prefix(marker + kResourcesFolderMarker.size());
    }
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot counts as the start of an extension only after the last slash: "v1.2/icon" has its dot
    // at 2 and its slash at 4, so it is kept whole.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}

void ResourcesDataBase::Validate(ReadContext& context) const {
    for (std::size_t index = 0; index < excludePaths.size(); ++index) {
        // The scopes are opened per element, so that a failure is reported against the list and
        // index it belongs to.
        FieldScope list(context, "excludePaths");
        FieldScope entry(context, index);
        RequireAssetPath(excludePaths[index], context);
    }
    for (std::size_t index = 0; index < assets.size(); ++index) {
        FieldScope list(context, "assets");
        FieldScope entry(context, index);
        FieldScope field(context, "filePath");
        RequireAssetPath(assets[index].filePath, context);
    }
}

}  // namespace brickfall
