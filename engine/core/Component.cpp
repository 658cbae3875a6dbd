/*
 * Answers name and tag queries through the owning object, so `_gameObject`, which starts null,
 * must be set before any of these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace brickfall {

const std::string& Component::name() const {
    return _gameObject->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

std::string Component::DebugName() const {
    return _gameObject->name() + " (" + TypeName::Short(typeid(*this)) + ")";
}

}  // namespace brickfall
