/*
 * Ties one object's aspects to the engine's AspectManager through two lists. Awake registers each
 * aspect of the described list, Register notes the ones the manager accepted, and OnDestroy hands
 * those back. HasAspect, AddAspect and RemoveAspect work on the described list alone.
 */
#include "framework/aspects/Aspects.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/aspects/AspectManager.h"

namespace brickfall {
namespace {

// Aspects are the same asset when they share its one loaded instance.
void EraseFirst(std::vector<AssetRef<AspectType>>& list, const AssetRef<AspectType>& aspect) {
    const auto found = std::find_if(
        list.begin(), list.end(),
        [&](const AssetRef<AspectType>& other) { return other.Get() == aspect.Get(); });
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

void Aspects::Register(const AssetRef<AspectType>& aspect) {
    // An aspect that Add turns down is not noted, so OnDestroy does not take it back.
    if (AspectManager::Of(engine()).Add(gameObject(), aspect)) {
        _registered.push_back(aspect);
    }
}

void Aspects::Unregister(const AssetRef<AspectType>& aspect) {
    AspectManager::Of(engine()).Remove(gameObject(), aspect);
    EraseFirst(_registered, aspect);
}

bool Aspects::HasAspect(const AssetRef<AspectType>& aspectType) const {
    if (!aspectType) {
        return false;
    }
    // Names decide here, but instances decide in RemoveAspect: with a/enemy listed, AddAspect
    // skips b/enemy, and removing b/enemy leaves a/enemy in place.
    const std::string name = AspectType::NameOf(aspectType);
    return std::any_of(
        _aspectTypes.begin(), _aspectTypes.end(),
        [&](const AssetRef<AspectType>& own) { return AspectType::NameOf(own) == name; });
}

void Aspects::AddAspect(const AssetRef<AspectType>& aspectType) {
    if (!aspectType) {
        Log::Error("Aspect can not be null", this);
        return;
    }
    if (!HasAspect(aspectType)) {
        _aspectTypes.push_back(aspectType);
    }
}

void Aspects::RemoveAspect(const AssetRef<AspectType>& aspectType) {
    EraseFirst(_aspectTypes, aspectType);
}

void Aspects::Awake() {
    for (const AssetRef<AspectType>& aspect : _aspectTypes) {
        Register(aspect);
    }
}

void Aspects::OnDestroy() {
    // Unregister erases from _registered, which would invalidate the iterators of a loop over the
    // member itself.
    const std::vector<AssetRef<AspectType>> registered = _registered;
    for (const AssetRef<AspectType>& aspect : registered) {
        Unregister(aspect);
    }
}

}  // namespace brickfall
