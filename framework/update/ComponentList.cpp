/*
 * Linear search and order-keeping removal for one bucket.
 */
#include "framework/update/ComponentList.h"

#include <algorithm>

namespace brickfall {

ComponentList::Entry* ComponentList::Find(const Ref<BaseComponent>& component) {
    const auto found = std::find_if(components.begin(), components.end(), [&](const Entry& entry) {
        return entry.component == component;
    });
    return found == components.end() ? nullptr : &*found;
}

void ComponentList::Remove(const Ref<BaseComponent>& component) {
    if (Entry* entry = Find(component)) {
        // The pointer's distance from data() is the index; erasing shifts later entries down, so
        // pointers to them go stale.
        components.erase(components.begin() + (entry - components.data()));
    }
}

}  // namespace brickfall
