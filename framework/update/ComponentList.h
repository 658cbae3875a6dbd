#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace brickfall {

class BaseComponent;

// One bucket of the UpdateSystem: its components in registration order. A component whose
// removal waits for the end of the frame stays listed, marked leaving, so no pass calls it.
class ComponentList {
public:
    struct Entry {
        Ref<BaseComponent> component;
        bool leaving = false;
    };

    std::vector<Entry> components;

    // The component's entry, or none.
    Entry* Find(const Ref<BaseComponent>& component);
    void Append(const Ref<BaseComponent>& component) { components.push_back({component}); }
    void Remove(const Ref<BaseComponent>& component);
};

}  // namespace brickfall
