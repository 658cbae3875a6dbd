/*
 * Builds an object around one Transform and keeps its components in the order they were added. A
 * new component is given its owner and id here and then goes to the lifecycle, which decides when
 * it wakes. SetActive records only the object's own flag and tells the engine.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Log.h"

namespace brickfall {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : _engine(engine), _scene(&scene), _name(std::move(name)) {
    Register(engine.objectTable());
    // AddComponent refuses a Transform, so this one is put in by hand and is the first component.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->Register(engine.objectTable());
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (!LayerTable::IsValid(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0..31", this);
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _engine.HierarchyChanged(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Transform is final, so comparing the type is enough and cheaper than a cast.
    const Component& adding = *component;
    if (typeid(adding) == typeid(Transform)) {
        Log::Error("An object has exactly one Transform; not adding another to " + _name, this);
        return nullptr;
    }
    // Owner and id must be set before ComponentAdded, which can run Awake at once.
    component->_gameObject = this;
    component->Register(_engine.objectTable());
    Component* added = component.get();
    _components.push_back(std::move(component));
    _engine.lifecycle().ComponentAdded(*added);
    return added;
}

}  // namespace brickfall
