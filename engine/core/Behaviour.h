#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Waits.h"

namespace brickfall {

// A component with an enabled flag, the lifecycle, timed sequences and calls by name.
// When each hook runs is written down in Engine.h.
class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and told so (OnEnable has run).
    bool isActiveAndEnabled() const { return _enableNotified; }

    // Lower runs earlier in every pass; default 0. Read once, when the component is added.
    virtual int ExecutionOrder() const { return 0; }

    // Timed sequences end when the object is deactivated or destroyed; disabling only this
    // component does not end them.
    CoroutineHandle StartCoroutine(Coroutine routine, std::string name = {});
    void StopCoroutine(CoroutineHandle sequence);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Calls by name through Methods(); they outlive stopped sequences and die with the
    // object.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Calls the named method at once; false (and an error) when the type has none.
    bool CallMethod(std::string_view method);

    virtual const MethodTable& Methods() const;

protected:
    friend class Lifecycle;
    friend class BehaviourRegistry;
    friend class Engine;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base update hooks tell the engine this type has no such hook, so it stops calling
    // them; overrides must not call them.
    virtual void FixedUpdate() { _hooks &= ~HookBit(0); }
    virtual void Update() { _hooks &= ~HookBit(1); }
    virtual void LateUpdate() { _hooks &= ~HookBit(2); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    static constexpr std::uint8_t HookBit(int pass) {
        return static_cast<std::uint8_t>(1u << pass);
    }
    bool ScheduleCall(std::string_view method, float delaySeconds, float repeatRate);

    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false;
    bool _started = false;
    bool _startQueued = false;
    bool _awaitingBatch = false;
    int _order = 0;
    std::uint64_t _sequence = 0;
    std::uint8_t _hooks = 0b111;
    std::array<std::int64_t, 4> _registryIndex{-1, -1, -1, -1};
};

}  // namespace brickfall
