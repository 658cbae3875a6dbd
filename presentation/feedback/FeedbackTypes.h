#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the feedback's component types: haptic patterns and the camera rig's shake.
class FeedbackTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
