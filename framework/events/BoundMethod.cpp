/*
 * Reads a binding's weak handle once per call, then names or calls the object only if it is still
 * there.
 */
#include "framework/events/BoundMethod.h"

namespace brickfall {

std::string BoundMethod::TargetText() const {
    const Object* live = target();
    return live ? live->DebugName() : "null";
}

bool BoundMethod::Invoke(const void* argument) const {
    Object* live = target();
    if (!live) {
        return false;
    }
    _call(*live, argument);
    return true;
}

}  // namespace brickfall
