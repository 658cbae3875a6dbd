#pragma once

#include "engine/core/Behaviour.h"

namespace brickfall {

// Base of every long-lived service held by the ServiceLocator. The registry forwards the
// engine's calls to these in list order; a system overrides only what it needs.
class System : public Behaviour {
public:
    virtual bool IsReady() const { return true; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void _OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void _OnApplicationPause(bool /*pauseStatus*/) {}
    virtual void OnGameLoaded() {}
    virtual void OnSceneLoaded() {}
};

}  // namespace brickfall
