#pragma once

namespace brickfall {

class Autopilot;
class Engine;

// What a headless game needs to play itself: the autopilot on the input, a renderer that
// draws nothing and the screens' UI, so the autopilot presses their buttons as a player would.
class HeadlessRig {
public:
    static Autopilot& Install(Engine& engine);
};

}  // namespace brickfall
