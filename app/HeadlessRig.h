#pragma once

#include <functional>

namespace brickfall {

class Autopilot;
class Engine;

// What a headless game needs to play itself: the autopilot on the input, a renderer that
// draws nothing and the screens' UI, so the autopilot presses their buttons as a player would.
class HeadlessRig {
public:
    // Installs the renderer and the UI instead of the null renderer, when given.
    using Presenter = std::function<void(Engine&)>;

    static Autopilot& Install(Engine& engine, const Presenter& present = nullptr);
};

}  // namespace brickfall
