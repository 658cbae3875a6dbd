/*
 * Keeps a shared object list per aspect, created on the first Add, changed in place and never
 * dropped, so a list handed out by GetObjectsWithAspect stays current.
 */
#include "framework/aspects/AspectManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {

AspectManager& AspectManager::Of(Engine& engine) {
    return engine.services().Get<AspectManager>();
}

bool AspectManager::Add(GameObject& object, const AssetRef<AspectType>& aspect) {
    if (!aspect) {
        Log::Error("Aspect can not be null", &object);
        return false;
    }
    Listing& listing = _aspectsDict[aspect.Get()];
    // The lookup above inserts an empty Listing for a new aspect; the null list marks it as
    // needing setup.
    if (!listing.objects) {
        listing = {aspect, std::make_shared<ObjectList>()};
    }
    listing.objects->emplace_back(object);
    return true;
}

void AspectManager::Remove(GameObject& object, const AssetRef<AspectType>& aspect) {
    const auto found = _aspectsDict.find(aspect.Get());
    if (found == _aspectsDict.end()) {
        Log::Error("Aspect not found", &object);
        return;
    }
    ObjectList& objects = *found->second.objects;
    const auto listed = std::find(objects.begin(), objects.end(), Ref<GameObject>(object));
    // Only one listing goes: an object added twice is still listed once after this.
    if (listed != objects.end()) {
        objects.erase(listed);
    }
}

std::shared_ptr<const AspectManager::ObjectList> AspectManager::GetObjectsWithAspect(
    const AssetRef<AspectType>& aspect) const {
    const auto found = _aspectsDict.find(aspect.Get());
    // An aspect whose objects were all removed gives an empty list, not null.
    return found == _aspectsDict.end() ? nullptr : found->second.objects;
}

}  // namespace brickfall
