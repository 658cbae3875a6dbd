#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace brickfall {

// The active components of one type across the loaded scenes, in hierarchy order, as
// `FindObjectsOfType` gives them, looked up again only after the scenes' structure changed
// (a component added or removed, an object moved, activated or deactivated). For the
// drivers that ask every frame: in a race the structure changes in a few frames out of a
// hundred, and a walk of the whole scene costs more than the rest of their work.
template <class T>
class SceneLookup {
public:
    const std::vector<Ref<T>>& All(Engine& engine) {
        const std::uint64_t version = engine.lifecycle().structureVersion();
        if (!_filled || version != _version) {
            _all.clear();
            for (T* found : engine.FindObjectsOfType<T>()) {
                _all.emplace_back(found);
            }
            _version = version;
            _filled = true;
        }
        return _all;
    }
    // As `FindObjectOfType`: the walk stops at the first match.
    T* First(Engine& engine) {
        const std::uint64_t version = engine.lifecycle().structureVersion();
        if (!_firstFound || version != _firstVersion) {
            _first = Ref<T>(engine.FindObjectOfType<T>());
            _firstVersion = version;
            _firstFound = true;
        }
        return _first.Get();
    }

private:
    std::vector<Ref<T>> _all;
    std::uint64_t _version = 0;
    bool _filled = false;
    Ref<T> _first;
    std::uint64_t _firstVersion = 0;
    bool _firstFound = false;
};

}  // namespace brickfall
