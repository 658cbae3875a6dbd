#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace brickfall {

// Input from a timeline of frames, for tests and the autopilot. Frame 0 is the first frame
// fed after the script is added.
class ScriptedInput final : public InputSource {
public:
    using Action = std::function<void(Input&)>;

    ScriptedInput& At(std::int64_t frame, Action action);
    // Presses at `frame` and releases `holdFrames` later, at the same place.
    ScriptedInput& Tap(std::int64_t frame, glm::vec2 position, std::int64_t holdFrames = 1);
    ScriptedInput& KeyPress(std::int64_t frame, Key key, std::int64_t holdFrames = 1);

    void Feed(Input& input, Engine& engine) override;
    std::int64_t framesFed() const { return _frame; }

private:
    std::multimap<std::int64_t, Action> _actions;
    std::int64_t _frame = 0;
};

}  // namespace brickfall
