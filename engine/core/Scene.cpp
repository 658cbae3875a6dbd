/*
 * Answers a scene's root objects from its list of transforms and passes object creation on to the
 * engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace brickfall {

Scene::Scene(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    // A separate list, so a caller can destroy roots while walking it.
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (Transform* root : _roots) {
        roots.push_back(&root->gameObject());
    }
    return roots;
}

GameObject& Scene::CreateGameObject(std::string name) {
    return _engine.CreateGameObject(std::move(name), *this);
}

}  // namespace brickfall
