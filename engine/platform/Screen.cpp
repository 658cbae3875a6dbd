/*
 * Looks up the engine's shared Screen in its service bag.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Engine.h"

namespace brickfall {

Screen& Screen::Of(Engine& engine) {
    return engine.services().Get<Screen>();
}

}  // namespace brickfall
