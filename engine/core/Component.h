#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace brickfall {

class Behaviour;
class Engine;
class GameObject;
class Transform;

// Base of everything attached to a scene object. Plain components have no lifecycle;
// Behaviour adds it.
class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    // Defined inline in GameObject.h, which every user of a component includes.
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool CompareTag(std::string_view tag) const;
    std::string DebugName() const override;
    // Every lifecycle pass looks for behaviours; this answers without a cast's type search.
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* _gameObject = nullptr;
    bool _destroyRequested = false;
    bool _destroying = false;
};

}  // namespace brickfall
