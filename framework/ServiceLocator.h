#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/MonoSingleton.h"
#include "framework/System.h"

namespace brickfall {

// The registry of systems: holds them in designer order, fans the engine's calls out to
// them in that order, and decides when the application is ready (every system ready).
// The per-frame fan-out waits for readiness; late, fixed, focus and pause calls do not.
class ServiceLocator : public MonoSingleton<ServiceLocator> {
public:
    void SetSystems(std::vector<Ref<System>> systems) { _systems = std::move(systems); }
    const std::vector<Ref<System>>& systems() const { return _systems; }

    bool IsReady() const { return _isReady; }
    void OnGameLoaded();
    void CheckSystemsReady();

    template <class T>
    static T* GetSystem(Engine& engine);
    template <class T>
    static T* AddSystem(Engine& engine);
    template <class T>
    static T* AddSystem(Engine& engine, T& system);
    template <class T>
    static void RemoveSystem(Engine& engine);

    static void Describe(TypeBuilder<ServiceLocator>& type) {
        type.Field("_systems", &ServiceLocator::_systems);
    }

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    template <class T>
    T* Find() const;
    // Null when the registry is gone: the static operations then do nothing.
    static ServiceLocator* Live(Engine& engine) {
        return IsAlive(engine) ? Instance(engine) : nullptr;
    }
    template <class T>
    bool RefuseDuplicate() const;
    template <class F>
    void ForEachSystem(F&& call) const;

    std::vector<Ref<System>> _systems;
    bool _isReady = false;
};

template <class T>
T* ServiceLocator::Find() const {
    // Asked every frame by many (each building's and racer's sounds): the cast that keeps
    // each type's answer, not a search of the class tree per system per call.
    for (const Ref<System>& system : _systems) {
        System* live = system.Get();
        if (T* match = live ? ComponentAs<T>(*live) : nullptr) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
bool ServiceLocator::RefuseDuplicate() const {
    if (!Find<T>()) {
        return false;
    }
    Log::Error("The System " + TypeName::Short<T>() + " is already created");
    return true;
}

template <class F>
void ServiceLocator::ForEachSystem(F&& call) const {
    for (const Ref<System>& system : _systems) {
        if (System* live = system.Get()) {
            call(*live);
        }
    }
}

template <class T>
T* ServiceLocator::GetSystem(Engine& engine) {
    ServiceLocator* locator = Live(engine);
    return locator ? locator->Find<T>() : nullptr;
}

template <class T>
T* ServiceLocator::AddSystem(Engine& engine) {
    ServiceLocator* locator = Live(engine);
    if (!locator || locator->RefuseDuplicate<T>()) {
        return nullptr;
    }
    GameObject& holder = engine.CreateGameObject(TypeName::Short<T>());
    holder.transform().SetParent(&locator->transform());
    T* system = holder.AddComponent<T>();
    locator->_systems.emplace_back(system);
    return system;
}

template <class T>
T* ServiceLocator::AddSystem(Engine& engine, T& system) {
    ServiceLocator* locator = Live(engine);
    if (!locator || locator->RefuseDuplicate<T>()) {
        return nullptr;
    }
    locator->_systems.emplace_back(&system);
    return &system;
}

template <class T>
void ServiceLocator::RemoveSystem(Engine& engine) {
    ServiceLocator* locator = Live(engine);
    T* system = locator ? locator->Find<T>() : nullptr;
    if (!system) {
        return;
    }
    std::erase(locator->_systems, Ref<System>(system));
    engine.Destroy(system->gameObject());
}

}  // namespace brickfall
