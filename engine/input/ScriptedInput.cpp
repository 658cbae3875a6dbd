/*
 * Plays back actions stored under frame numbers: Tap and KeyPress each come down to two At calls,
 * and Feed runs what is stored for the current frame, then moves on.
 */
#include "engine/input/ScriptedInput.h"

#include <utility>

#include "engine/input/Input.h"

namespace brickfall {

ScriptedInput& ScriptedInput::At(std::int64_t frame, Action action) {
    _actions.emplace(frame, std::move(action));
    return *this;
}

ScriptedInput& ScriptedInput::Tap(std::int64_t frame, glm::vec2 position, std::int64_t holdFrames) {
    At(frame, [position](Input& input) { input.PressPointer(position); });
    return At(frame + holdFrames, [position](Input& input) { input.ReleasePointer(position); });
}

ScriptedInput& ScriptedInput::KeyPress(std::int64_t frame, Key key, std::int64_t holdFrames) {
    At(frame, [key](Input& input) { input.PressKey(key); });
    return At(frame + holdFrames, [key](Input& input) { input.ReleaseKey(key); });
}

void ScriptedInput::Feed(Input& input, Engine&) {
    // Actions that share a frame run in the order they were added; one added for a frame already
    // fed never runs.
    const auto [first, last] = _actions.equal_range(_frame);
    for (auto action = first; action != last; ++action) {
        action->second(input);
    }
    ++_frame;
}

}  // namespace brickfall
