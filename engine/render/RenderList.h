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
        // A headless run never reads the list, so the gaps are closed here too once they
        // are half of it: race after race would otherwise grow it for ever.
        if (_gaps > _items.size() / 2) {
            CloseGaps();
        }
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
    // Entries held, the gaps not yet closed included.
    std::size_t slots() const { return _items.size(); }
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
