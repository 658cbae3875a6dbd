#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace brickfall {

// The enabled, active components of one kind that the renderer draws (cameras, lights,
// mesh renderers, immediate renderers), kept as they enable and disable, so a frame needs
// no walk over the hierarchy. Entries are there exactly between OnEnable and OnDisable,
// which destruction also calls, so a listed pointer is always alive. Kept in enabling
// order. Each item remembers its place, so leaving costs the same however many are listed
// (a level torn down disables thousands at once); the gaps close when the list is read.
template <class T>
class RenderList {
public:
    static RenderList& Of(Engine& engine) { return engine.services().Get<RenderList>(); }

    void Add(T& item) {
        item._renderListIndex = _items.size();
        _items.push_back(&item);
    }
    void Remove(T& item) {
        const std::size_t index = item._renderListIndex;
        if (index < _items.size() && _items[index] == &item) {
            _items[index] = nullptr;
            ++_gaps;
        }
    }
    const std::vector<T*>& items() {
        CloseGaps();
        return _items;
    }

private:
    void CloseGaps() {
        if (_gaps == 0) {
            return;
        }
        std::erase(_items, nullptr);
        _gaps = 0;
        for (std::size_t index = 0; index < _items.size(); ++index) {
            _items[index]->_renderListIndex = index;
        }
    }

    std::vector<T*> _items;
    std::size_t _gaps = 0;
};

}  // namespace brickfall
