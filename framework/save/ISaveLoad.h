#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "framework/save/ComponentData.h"

namespace brickfall {

// A component whose state can be saved with its entity and restored from the record. To make
// one: derive from this beside Component, give it a record kind of its own (derived from
// ComponentData, its fields listed in VisitFields), register that kind with
// ComponentDataTypes where the component type is registered, and put an Entity on the object.
class ISaveLoad {
public:
    virtual ~ISaveLoad() = default;

    // None when there is nothing to save. The saver fills in the record's name.
    virtual std::unique_ptr<ComponentData> GetSaveData() = 0;
    virtual void SetSaveData(const ComponentData& componentData) = 0;

protected:
    // The record as the kind `reader` saves; none, with an error, when it is another kind.
    template <class T>
    static const T* As(const ComponentData& componentData, const Component& reader) {
        if (const auto* record = dynamic_cast<const T*>(&componentData)) {
            return record;
        }
        Log::Error("The " + TypeName::Short(typeid(reader)) + " of '" + reader.gameObject().name() +
                       "' can't restore a " + TypeName::Full(typeid(componentData)) +
                       " record, only a " + TypeName::Full<T>(),
                   &reader);
        return nullptr;
    }
};

}  // namespace brickfall
