#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "framework/save/ComponentData.h"
#include "framework/save/ISaveLoad.h"

namespace brickfall {

// Marks a scene object as an entity with a stable string identifier, so its saved state
// finds it again. It registers with its engine's EntityManager when it wakes and whenever
// it is enabled, and leaves when destroyed. Identifiers are set in the scene or template
// (`_Id`) or by a level file; one left empty gets a random one, which is new every run.
class Entity : public Behaviour, public ISaveLoad {
public:
    // The pose of the entity's object; the parent is written for reference only and is not
    // applied on restore.
    class Data : public ComponentData {
    public:
        glm::vec3 position{0.0f};  // world
        glm::vec3 rotation{0.0f};  // world, Euler angles in degrees
        glm::vec3 scale{1.0f};     // local
        // The identifier of the parent object's entity; none without one.
        std::optional<std::string> parentId;

        void VisitFields(RecordFields& fields) override;
    };

    bool isStatic = false;

    const std::string& Id() const { return _Id; }
    // A registered entity moves to the new identifier, under the rules of registration: an
    // identifier another entity holds gives this one a new identifier instead.
    void SetId(std::string id);

    std::unique_ptr<ComponentData> GetSaveData() override;
    void SetSaveData(const ComponentData& componentData) override;

    // The identifier of the object's entity; none for no object or an object without one.
    static std::optional<std::string> GetEntityId(const GameObject* object);

    static void Describe(TypeBuilder<Entity>& type) {
        type.Field("isStatic", &Entity::isStatic).Field("_Id", &Entity::_Id);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The manager hands out identifiers without re-registering.
    friend class EntityManager;

    std::string _Id;
};

}  // namespace brickfall
