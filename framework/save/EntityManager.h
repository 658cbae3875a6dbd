#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace brickfall {

class Engine;
class Entity;

// The maps between identifiers and entities, one pair per engine (an engine service), so
// engines side by side never see each other's entities. Entities are held by handle: a
// destroyed one reads as gone even before it has unregistered.
class EntityManager {
public:
    explicit EntityManager(Engine& engine);
    static EntityManager& Of(Engine& engine);

    // Once per entity: an empty identifier, or one another registered entity holds, is
    // replaced by a new one (and logged); the entity registered first keeps its identifier.
    void RegisterEntity(Entity& entity);
    // Whether it was registered.
    bool UnregisterEntity(const Entity& entity);
    Entity* GetEntity(std::string_view id) const;
    // Puts the registered identifier back into the entity; false when it is not registered.
    bool RecoverId(Entity& entity) const;
    // A random identifier in the standard text form (8-4-4-4-12 lower-case hex digits).
    std::string GenerateId();

    void Clear();
    // Empties both maps and registers every entity of the loaded scenes under its current
    // identifier, without replacing any (SceneEntities says which entities count).
    void RetrieveAllEntitiesInScene();
    // In identifier order.
    std::vector<Entity*> GetAllEntities() const;
    int GetCount() const;

private:
    static std::uint64_t KeyOf(const Entity& entity);
    bool IsTakenByAnother(const std::string& id, const Entity& entity) const;
    void Add(Entity& entity);

    Engine& _engine;
    std::map<std::string, Ref<Entity>, std::less<>> _idToEntityMap;
    std::unordered_map<std::uint64_t, std::string> _entityToIdMap;
    std::mt19937_64 _generator;
};

}  // namespace brickfall
