/*
 * Looks up the engine's shared ButtonFeedback among its services.
 */
#include "engine/ui/ButtonFeedback.h"

#include "engine/core/Engine.h"

namespace brickfall {

ButtonFeedback& ButtonFeedback::Of(Engine& engine) {
    return engine.services().Get<ButtonFeedback>();
}

}  // namespace brickfall
