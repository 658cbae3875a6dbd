/*
 * Issues string identifiers and keeps two maps: identifier to entity handle, and entity slot to
 * the identifier it was registered under. RegisterEntity settles which identifier an entity gets
 * before Add writes both maps. The second map remembers the registered identifier even if the
 * entity's own _Id changes later, which is what UnregisterEntity and RecoverId rely on.
 */
#include "framework/save/EntityManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/save/Entity.h"
#include "framework/save/SceneEntities.h"

namespace brickfall {
namespace {

// Seeded from the system, never from the engine's seed: identifiers from an earlier run sit
// in saved files, and a repeated seed would hand them out again.
std::mt19937_64 SeededFromTheSystem() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

}  // namespace

EntityManager::EntityManager(Engine& engine) : _engine(engine), _generator(SeededFromTheSystem()) {}

// The first call for an engine creates the manager in its service bag; later calls find that one.
EntityManager& EntityManager::Of(Engine& engine) {
    ServiceBag& services = engine.services();
    if (EntityManager* existing = services.Find<EntityManager>()) {
        return *existing;
    }
    return services.Emplace<EntityManager>(engine);
}

// By the entity's object-table slot (Entity::Id() is the string identifier).
std::uint64_t EntityManager::KeyOf(const Entity& entity) {
    // The cast reaches the Id() of Object, which Entity::Id() hides. Index 3 with generation 2
    // gives 0x0000000300000002, so another generation in the same slot has another key.
    const ObjectId id = static_cast<const Object&>(entity).Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

bool EntityManager::IsTakenByAnother(const std::string& id, const Entity& entity) const {
    const auto found = _idToEntityMap.find(id);
    // An entry whose entity is gone doesn't count as taken, so its identifier can be used again.
    return found != _idToEntityMap.end() && found->second && found->second.Get() != &entity;
}

void EntityManager::Add(Entity& entity) {
    // Assignment replaces an existing entry: of two entities added under one identifier, the later
    // one is found by it, while both stay in _entityToIdMap.
    _idToEntityMap[entity._Id] = Ref<Entity>(entity);
    _entityToIdMap[KeyOf(entity)] = entity._Id;
}

void EntityManager::RegisterEntity(Entity& entity) {
    // Makes repeated calls harmless. A changed _Id isn't picked up here until UnregisterEntity has
    // dropped the old entry.
    if (_entityToIdMap.contains(KeyOf(entity))) {
        return;
    }
    if (entity._Id.empty()) {
        entity._Id = GenerateId();
        Log::Info("Generated entityId for a new entity: " + entity.gameObject().name(), &entity);
    } else if (IsTakenByAnother(entity._Id, entity)) {
        entity._Id = GenerateId();
        Log::Info("Generated entityId for a copy of an entity: " + entity.gameObject().name(),
                  &entity);
    }
    Add(entity);
}

bool EntityManager::UnregisterEntity(const Entity& entity) {
    const auto found = _entityToIdMap.find(KeyOf(entity));
    if (found == _entityToIdMap.end()) {
        return false;
    }
    // Only this entity's own entry: another may hold the identifier since.
    const auto byId = _idToEntityMap.find(found->second);
    // Compares slot ids instead of calling Get(), so the entry still matches when its entity
    // already reads as gone.
    if (byId != _idToEntityMap.end() &&
        byId->second.Id() == static_cast<const Object&>(entity).Id()) {
        _idToEntityMap.erase(byId);
    }
    _entityToIdMap.erase(found);
    return true;
}

Entity* EntityManager::GetEntity(std::string_view id) const {
    const auto found = _idToEntityMap.find(id);
    return found == _idToEntityMap.end() ? nullptr : found->second.Get();
}

bool EntityManager::RecoverId(Entity& entity) const {
    const auto found = _entityToIdMap.find(KeyOf(entity));
    if (found == _entityToIdMap.end()) {
        return false;
    }
    entity._Id = found->second;
    return true;
}

std::string EntityManager::GenerateId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t halves[2] = {_generator(), _generator()};
    // Version 4 (random) and the standard variant, as every reader of such identifiers expects.
    halves[0] = (halves[0] & ~0xf000ull) | 0x4000ull;
    // Sets the top two bits to 10, so digit 16 is 8, 9, a or b; the line above made digit 12 a 4.
    halves[1] = (halves[1] & ~(0xc000ull << 48)) | (0x8000ull << 48);
    std::string id;
    for (int digit = 0; digit < 32; ++digit) {
        if (digit == 8 || digit == 12 || digit == 16 || digit == 20) {
            id += '-';
        }
        const std::uint64_t half = halves[digit / 16];
        // Takes digits from the highest four bits down: digit 12 shifts halves[0] by 60 - 48 = 12,
        // and digit 16 starts halves[1] with a shift of 60.
        id += kDigits[(half >> (60 - 4 * (digit % 16))) & 0xf];
    }
    return id;
}

void EntityManager::Clear() {
    _idToEntityMap.clear();
    _entityToIdMap.clear();
}

void EntityManager::RetrieveAllEntitiesInScene() {
    Clear();
    for (Entity* entity : SceneEntities::Find(_engine)) {
        Add(*entity);
    }
}

std::vector<Entity*> EntityManager::GetAllEntities() const {
    std::vector<Entity*> entities;
    for (const auto& [id, entity] : _idToEntityMap) {
        if (Entity* live = entity.Get()) {
            entities.push_back(live);
        }
    }
    return entities;
}

// Counts registrations, including entities that are gone but not unregistered and those sharing an
// identifier, so it can exceed the size of GetAllEntities().
int EntityManager::GetCount() const {
    return static_cast<int>(_entityToIdMap.size());
}

}  // namespace brickfall
