/*
 * Gathers the entities under the root objects of each loaded scene, then those of the persistent
 * scene. A single UniqueEntities serves the whole search, so an id is unique across scenes and not
 * just within one. ById puts the same result into a map of handles, ordered by id instead of by
 * hierarchy.
 */
#include "framework/save/SceneEntities.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/save/Entity.h"

namespace brickfall {
namespace {

// Collects entities in the order they are met, with an index by id beside the list to spot
// duplicates.
class UniqueEntities {
public:
    void AddAllUnder(const Scene& scene, bool includeInactive) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            for (Entity* entity : root->GetComponentsInChildren<Entity>(includeInactive)) {
                Add(*entity);
            }
        }
    }
    std::vector<Entity*> TakeAll() { return std::move(_entities); }

private:
    void Add(Entity& entity) {
        if (entity.Id().empty()) {
            return;
        }
        // try_emplace leaves an existing entry alone and returns it, which gives the message both
        // names.
        const auto [first, added] = _byId.try_emplace(entity.Id(), &entity);
        if (!added) {
            Log::Error("The entities '" + first->second->gameObject().name() + "' and '" +
                           entity.gameObject().name() + "' share the id " + entity.Id() +
                           "; only the first is saved and restored",
                       &entity);
            return;
        }
        _entities.push_back(&entity);
    }

    std::unordered_map<std::string, Entity*> _byId;
    std::vector<Entity*> _entities;
};

}  // namespace

std::vector<Entity*> SceneEntities::Find(Engine& engine) {
    UniqueEntities found;
    SceneManager& scenes = engine.scenes();
    for (int index = 0; index < scenes.sceneCount(); ++index) {
        found.AddAllUnder(scenes.GetSceneAt(index), true);
    }
    // The persistent scene also holds the asset database's templates, asleep and inactive.
    found.AddAllUnder(scenes.persistentScene(), false);
    return found.TakeAll();
}

std::map<std::string, Ref<Entity>> SceneEntities::ById(Engine& engine) {
    std::map<std::string, Ref<Entity>> entities;
    for (Entity* entity : Find(engine)) {
        entities.emplace(entity->Id(), entity);
    }
    return entities;
}

}  // namespace brickfall
