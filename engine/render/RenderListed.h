#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderList.h"

namespace brickfall {

// Base of the behaviours the renderer draws or draws with: keeps each in its RenderList
// while it is enabled and active. Subclasses that need OnEnable or OnDisable call these.
template <class T>
class RenderListed : public Behaviour {
protected:
    void OnEnable() override { RenderList<T>::Of(engine()).Add(static_cast<T&>(*this)); }
    void OnDisable() override { RenderList<T>::Of(engine()).Remove(static_cast<T&>(*this)); }

private:
    friend class RenderList<T>;
    // Its place in the list while listed.
    std::size_t _renderListIndex = 0;
};

}  // namespace brickfall
