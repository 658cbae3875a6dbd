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
    // As `FindObjectOfType`, for a type with one live instance at a time (the flow, the
    // game manager, the player): the one found is kept while it lives and stays active, and
    // only then is the scene walked again.
    T* First(Engine& engine) {
        T* kept = _first.Get();
        if (!kept || !kept->gameObject().activeInHierarchy()) {
            kept = engine.FindObjectOfType<T>();
            _first = Ref<T>(kept);
        }
        return kept;
    }

private:
    std::vector<Ref<T>> _all;
    std::uint64_t _version = 0;
    bool _filled = false;
    Ref<T> _first;
};

}  // namespace brickfall
