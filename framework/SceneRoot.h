#pragma once

#include "engine/core/Component.h"

namespace brickfall {

// Marks the root object of a scene's content; no behaviour.
class SceneRoot : public Component {};

}  // namespace brickfall
