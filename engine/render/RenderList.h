#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace brickfall {

// The enabled, active components of one kind that the renderer draws (cameras, lights,
// mesh renderers, immediate renderers), kept as they enable and disable, so a frame needs
// no walk over the hierarchy. Entries are there exactly between OnEnable and OnDisable,
// which destruction also calls, so a listed pointer is always alive. Kept in enabling
// order.
template <class T>
class RenderList {
public:
    static RenderList& Of(Engine& engine) { return engine.services().Get<RenderList>(); }

    void Add(T& item) { _items.push_back(&item); }
    void Remove(T& item) { std::erase(_items, &item); }
    const std::vector<T*>& items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace brickfall
