#pragma once

#include "framework/levels/Level.h"

namespace brickfall::levels {

// The level of the framework's example levels (assets/examples). It has no goal: nothing
// is won or lost in an example, so its hooks have nothing to do.
class ExampleLevel final : public Level {
public:
    void OnLevelSucces() override {}
    void OnLevelFail() override {}
    void OnLevelInstantiated() override {}
    void OnLevelFinishLoading() override {}
};

}  // namespace brickfall::levels
