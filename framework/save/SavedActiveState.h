#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/save/ComponentData.h"
#include "framework/save/ISaveLoad.h"

namespace brickfall {

// Saves whether its object is active, for things that are switched off for good once used
// (a collected pickup, an opened gate). Needs an Entity beside it to be saved.
class SavedActiveState : public Component, public ISaveLoad {
public:
    class Data : public ComponentData {
    public:
        bool active = true;

        void VisitFields(RecordFields& fields) override;
    };

    std::unique_ptr<ComponentData> GetSaveData() override;
    void SetSaveData(const ComponentData& componentData) override;
};

}  // namespace brickfall
