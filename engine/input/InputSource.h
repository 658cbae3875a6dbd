#pragma once

namespace brickfall {

class Engine;
class Input;

// Something that drives the player's input: the window's events, a test script, the
// autopilot. Fed once per frame, before any behaviour reads the input.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(Input& input, Engine& engine) = 0;
};

}  // namespace brickfall
