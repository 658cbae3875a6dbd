#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the component types of the racers' looks and of the game's feedback: the
// character renderer, on-fire meter and effects, time and countdown, haptics and shake.
class FeedbackTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
