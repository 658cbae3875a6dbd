#pragma once

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace brickfall {

// Gives a component type one instance per engine: found in the loaded scenes, or made on
// first lookup and kept across scene changes. Once it is destroyed, IsAlive reads false
// so nothing makes a new one during shutdown. Subclasses that override OnDestroy call this
// one.
template <class T>
class MonoSingleton : public Behaviour {
public:
    static bool IsAlive(Engine& engine) { return State(engine).isAlive; }

    static T* Instance(Engine& engine) {
        SingletonState& state = State(engine);
        std::lock_guard<std::mutex> hold(state.lock);
        if (!state.instance) {
            const std::vector<T*> found = engine.FindObjectsOfType<T>();
            state.instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more "
                    "than 1 singleton! Reopening the scene might fix it.");
                return state.instance.Get();
            }
            if (!state.instance) {
                GameObject& holder = engine.CreateGameObject("(singleton) " + TypeName::Full<T>());
                state.instance = holder.AddComponent<T>();
                engine.DontDestroyOnLoad(holder);
            }
        }
        state.isAlive = true;
        return state.instance.Get();
    }

protected:
    void OnDestroy() override {
        SingletonState& state = State(engine());
        if (state.instance.Get() == static_cast<T*>(this)) {
            state.isAlive = false;
        }
    }

private:
    struct SingletonState {
        Ref<T> instance;
        bool isAlive = true;
        std::mutex lock;
    };
    static SingletonState& State(Engine& engine) {
        return engine.services().template Get<SingletonState>();
    }
};

}  // namespace brickfall
