/*
 * Writes a listener's signature with fixed void and const&, the only shape MethodTraits accepts.
 */
#include "framework/events/MethodInfo.h"

#include "engine/core/TypeName.h"

namespace brickfall {

std::string MethodInfo::Signature() const {
    return "void " + std::string(name) + "(const " + TypeName::Full(*parameter) + "&)";
}

}  // namespace brickfall
