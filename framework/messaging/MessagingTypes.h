#pragma once

namespace brickfall {

class TypeRegistry;

// Registers the messenger and the example components of the messenger, the event
// dispatcher and the particle colour, so designer data can name them.
class MessagingTypes {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace brickfall
