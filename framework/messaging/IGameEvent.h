#pragma once

#include <string>

namespace brickfall {

// Marker base of the messenger's events. It is polymorphic so that a send finds the
// listeners of the event's own type, even when the event is handed over as a base.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

    // The event as the delivery trace shows it: its type's full name unless overridden.
    virtual std::string ToString() const;
};

}  // namespace brickfall
