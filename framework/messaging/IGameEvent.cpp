/*
 * Names an event by its run-time type, taken from *this.
 */
#include "framework/messaging/IGameEvent.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

namespace brickfall {

std::string IGameEvent::ToString() const {
    return TypeName::Full(typeid(*this));
}

}  // namespace brickfall
