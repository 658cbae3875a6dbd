#pragma once

#include <string>

#include "framework/save/RecordFields.h"

namespace brickfall {

// The saved state of one component, and the base of every kind of it. A kind that adds
// fields derives from this, lists them in VisitFields after the base's, and is registered
// with a type tag (ComponentDataTypes) so that reading recreates the same kind.
class ComponentData {
public:
    virtual ~ComponentData() = default;

    // The type name of the component the record belongs to (SavedComponents::TypeNameOf).
    std::string name;

    virtual void VisitFields(RecordFields& fields) { fields.Field("name", name); }
};

}  // namespace brickfall
