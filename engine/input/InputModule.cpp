/*
 * Sources feed in the order they were added, so a later one acts on input the earlier ones have
 * already changed.
 */
#include "engine/input/InputModule.h"

#include "engine/input/Input.h"

namespace brickfall {

void InputModule::OnFrameBegin(Engine& engine) {
    Input& input = Input::Of(engine);
    input.BeginFrame();
    for (const auto& source : _sources) {
        source->Feed(input, engine);
    }
}

}  // namespace brickfall
