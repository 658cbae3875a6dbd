#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace brickfall {

class Engine;
class Scene;

// A named node of the scene graph with a transform and an ordered list of components.
// Made and destroyed only through the Engine.
class GameObject final : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    Engine& engine() const { return _engine; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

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

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Depth-first, this object first.
    template <class F>
    void ForEachInHierarchy(F&& visit, bool includeInactive = true) const;

    std::string DebugName() const override { return _name; }

    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Transform;
    friend class SceneManager;

    Engine& _engine;
    Scene* _scene;
    std::string _name;
    std::string _tag{kUntagged};
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroying = false;
    std::size_t _storageIndex = 0;
    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform;
};

// The component as a T, or null. A dynamic cast answers a miss by searching the whole
// class tree, comparing type names, and lookups miss far more often than they hit; so each
// concrete type's answer is kept: whether it is a T and where the T sits inside it (fixed
// for a complete object of one type).
template <class T>
T* ComponentAs(Component& component) {
    if constexpr (std::is_same_v<T, Behaviour>) {
        return component.AsBehaviour();
    } else {
        constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
        // The last few types asked about sit in a small table in front of the map, two
        // places for each hash, so two common types that hash alike do not take turns.
        struct Answer {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        constexpr int kSlotBits = 6;
        constexpr std::size_t kRecent = std::size_t{1} << kSlotBits;
        thread_local std::array<Answer, kRecent> recent{};
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        char* const base = reinterpret_cast<char*>(&component);
        const std::type_info* type = &typeid(component);
        // Type records lie a few words apart, and their low bits alone sent the commonest
        // types (a transform, a body, a piece) to one place; a multiplicative hash spreads them.
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
        const std::size_t index =
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * kSpread) >>
            (64 - kSlotBits);
        const Answer* slot = &recent[index];
        if (slot->type != type && recent[index ^ 1].type == type) {
            slot = &recent[index ^ 1];
        } else if (slot->type != type) {
            auto found = offsets.find(type);
            if (found == offsets.end()) {
                T* cast = dynamic_cast<T*>(&component);
                const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - base : kNotA;
                found = offsets.emplace(type, offset).first;
            }
            recent[index ^ 1] = recent[index];
            recent[index] = {type, found->second};
        }
        return slot->offset == kNotA ? nullptr : reinterpret_cast<T*>(base + slot->offset);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* match = ComponentAs<T>(*component)) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : _components) {
        if (auto* match = ComponentAs<T>(*component)) {
            matches.push_back(match);
        }
    }
    return matches;
}

template <class F>
void GameObject::ForEachInHierarchy(F&& visit, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    visit(const_cast<GameObject&>(*this));
    for (Transform* child : _transform->children()) {
        child->gameObject().ForEachInHierarchy(visit, includeInactive);
    }
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> matches;
    // Straight into the one list: a list per object showed when a pooled building wakes.
    ForEachInHierarchy(
        [&](GameObject& object) {
            for (const auto& component : object._components) {
                if (T* match = ComponentAs<T>(*component)) {
                    matches.push_back(match);
                }
            }
        },
        includeInactive);
    return matches;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : _transform->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* node = _transform; node; node = node->parent()) {
        if (T* found = node->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// Inline: physics syncing and animation ask for these on every body and bone, every step.
inline Transform& Component::transform() const {
    return _gameObject->transform();
}
inline Engine& Component::engine() const {
    return _gameObject->engine();
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace brickfall
