/*
 * Forwards a behaviour's sequences and delayed calls to the engine's scheduler, keyed by its Id(),
 * and enabled changes to the lifecycle. Delayed calls go by method name: ScheduleCall checks the
 * name against Methods() when asked, and CallMethod looks it up again when the time comes.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeName.h"

namespace brickfall {

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the lifecycle twice.
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The flag is changed first, so the lifecycle sees the new value.
    engine().lifecycle().EnabledChanged(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, std::string name) {
    // Just the object's active state matters here; a disabled component on an active object passes
    // this check.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Sequence '" + name + "' couldn't be started because " + gameObject().name() +
                       " is inactive",
                   this);
        return {};
    }
    return engine().scheduler().Start(Id(), std::move(routine), std::move(name));
}

void Behaviour::StopCoroutine(CoroutineHandle sequence) {
    engine().scheduler().Stop(sequence);
}

void Behaviour::StopCoroutine(std::string_view name) {
    engine().scheduler().Stop(Id(), name);
}

void Behaviour::StopAllCoroutines() {
    engine().scheduler().StopAll(Id());
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    ScheduleCall(method, delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate) {
    ScheduleCall(method, delaySeconds, repeatRate);
}

bool Behaviour::ScheduleCall(std::string_view method, float delaySeconds, float repeatRate) {
    if (!Methods().Find(method)) {
        Log::Error("Can't invoke " + std::string(method) + ": " + TypeName::Short(typeid(*this)) +
                       " has no method of that name",
                   this);
        return false;
    }
    // Captures a Ref and a copy of the name: the object may be destroyed before the call is due,
    // when Get() gives null and nothing happens, and the caller's string_view may not last that
    // long.
    Ref<Behaviour> self(this);
    engine().scheduler().Schedule(Id(), std::string(method), delaySeconds, repeatRate,
                                  [self, name = std::string(method)] {
                                      if (Behaviour* target = self.Get()) {
                                          target->CallMethod(name);
                                      }
                                  });
    return true;
}

void Behaviour::CancelInvoke() {
    engine().scheduler().Cancel(Id());
}

void Behaviour::CancelInvoke(std::string_view method) {
    engine().scheduler().Cancel(Id(), method);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return engine().scheduler().IsScheduled(Id(), method);
}

bool Behaviour::CallMethod(std::string_view method) {
    const MethodTable::Method* found = Methods().Find(method);
    if (!found) {
        Log::Error("Can't call " + std::string(method) + ": " + TypeName::Short(typeid(*this)) +
                       " has no method of that name",
                   this);
        return false;
    }
    (*found)(*this);
    return true;
}

// A type that doesn't override this shares one empty table, so calls by name on it fail with an
// error.
const MethodTable& Behaviour::Methods() const {
    static const MethodTable none;
    return none;
}

}  // namespace brickfall
