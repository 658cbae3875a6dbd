#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the presentation's component types: the camera rig and its narrow-screen field of view.
class PresentationTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
