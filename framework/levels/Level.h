#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/levels/Goal.h"

namespace brickfall::levels {

// The component on a level's root object that the level loaders keep as the current level.
// A game derives its levels from it; the loaders store it and call none of its hooks.
class Level : public Behaviour {
public:
    // Set by the concrete level (from its own goal asset); a level may have none.
    std::shared_ptr<Goal> goal;

    virtual void OnLevelSucces() = 0;
    virtual void OnLevelFail() = 0;
    virtual void OnLevelInstantiated() = 0;
    virtual void OnLevelFinishLoading() = 0;
};

}  // namespace brickfall::levels
