/*
 * Copies the object's own active flag into a record and sets it back from one; a record that As
 * does not accept as this class's Data changes nothing.
 */
#include "framework/save/SavedActiveState.h"

#include "engine/core/GameObject.h"

namespace brickfall {

void SavedActiveState::Data::VisitFields(RecordFields& fields) {
    ComponentData::VisitFields(fields);
    fields.Field("active", active);
}

std::unique_ptr<ComponentData> SavedActiveState::GetSaveData() {
    auto data = std::make_unique<Data>();
    data->active = gameObject().activeSelf();
    return data;
}

void SavedActiveState::SetSaveData(const ComponentData& componentData) {
    if (const Data* data = As<Data>(componentData, *this)) {
        gameObject().SetActive(data->active);
    }
}

}  // namespace brickfall
