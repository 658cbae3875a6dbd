/*
 * Saves and restores an object's transform as a record, and keeps the entity registered with the
 * engine's EntityManager. Registration starts in Awake and is dropped in OnDestroy, with SetId
 * renewing it when the id changes.
 */
#include "framework/save/Entity.h"

#include "engine/core/Transform.h"
#include "framework/save/EntityManager.h"

namespace brickfall {

void Entity::Data::VisitFields(RecordFields& fields) {
    ComponentData::VisitFields(fields);
    fields.Field("position", position);
    fields.Field("rotation", rotation);
    fields.Field("scale", scale);
    fields.Field("parentId", parentId);
}

void Entity::SetId(std::string id) {
    EntityManager& manager = EntityManager::Of(engine());
    // The entity leaves the manager under its old id and returns under the new one. One that was
    // not registered just takes the id and is not added.
    const bool registered = manager.UnregisterEntity(*this);
    _Id = std::move(id);
    if (registered) {
        manager.RegisterEntity(*this);
    }
}

std::unique_ptr<ComponentData> Entity::GetSaveData() {
    auto data = std::make_unique<Data>();
    data->position = transform().position();
    data->rotation = transform().eulerAngles();
    data->scale = transform().localScale();
    // A parent that has no Entity yields no id, just as if its link were not recorded.
    if (const Transform* parent = transform().parent()) {
        data->parentId = GetEntityId(&parent->gameObject());
    }
    return data;
}

void Entity::SetSaveData(const ComponentData& componentData) {
    // A record of another kind changes nothing. The parentId is not applied here, so restoring the
    // parent is left to the caller.
    if (const Data* data = As<Data>(componentData, *this)) {
        transform().SetPosition(data->position);
        transform().SetEulerAngles(data->rotation);
        transform().SetLocalScale(data->scale);
    }
}

std::optional<std::string> Entity::GetEntityId(const GameObject* object) {
    const Entity* entity = object ? object->GetComponent<Entity>() : nullptr;
    return entity ? std::optional<std::string>(entity->Id()) : std::nullopt;
}

void Entity::Awake() {
    EntityManager::Of(engine()).RegisterEntity(*this);
}

void Entity::OnEnable() {
    // Repeats the call made in Awake, so RegisterEntity must accept an entity it already holds.
    EntityManager::Of(engine()).RegisterEntity(*this);
}

void Entity::OnDestroy() {
    EntityManager::Of(engine()).UnregisterEntity(*this);
}

}  // namespace brickfall
