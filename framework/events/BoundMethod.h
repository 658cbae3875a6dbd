#pragma once

#include <concepts>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/MethodInfo.h"
#include "framework/events/MethodTraits.h"

namespace brickfall {

// A listener method bound to its object through a weak handle. Listener tables outlive the
// objects in them, so once the object is destroyed the binding reads as dead and calling it
// does nothing instead of reaching freed memory. Two bindings are equal when they name the
// same object and the same method.
//
// `Argument` is what the caller will hand to Invoke; the method takes it or a type derived
// from it (the typed wrappers make sure the object handed over really is of that type).
class BoundMethod {
public:
    template <auto Method, class Argument, class Target>
    static BoundMethod Of(Target& target);

    // None once the object is destroyed.
    Object* target() const { return _target.Get(); }
    bool IsAlive() const { return target() != nullptr; }
    bool Targets(const Object& object) const { return target() == &object; }
    const MethodInfo& method() const { return *_method; }
    // How log lines name the object: its own text, or "null" once it is destroyed.
    std::string TargetText() const;

    // Calls the method with the Argument that `argument` points to; false (nothing called)
    // when the object is gone.
    bool Invoke(const void* argument) const;

    friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
        return a._target == b._target && a._method == b._method;
    }

private:
    using Call = void (*)(Object& target, const void* argument);

    BoundMethod(Ref<Object> target, const MethodInfo& method, Call call)
        : _target(target), _method(&method), _call(call) {}

    Ref<Object> _target;
    const MethodInfo* _method;
    Call _call;
};

template <auto Method, class Argument, class Target>
BoundMethod BoundMethod::Of(Target& target) {
    using Traits = MethodTraits<decltype(Method)>;
    using Class = typename Traits::Class;
    using Parameter = typename Traits::Parameter;
    static_assert(std::derived_from<Target, Object>, "listeners are engine objects, held weakly");
    static_assert(std::derived_from<Target, Class>, "the method is not one of the target's");
    static_assert(std::same_as<Parameter, Argument> || std::derived_from<Parameter, Argument>,
                  "the method can't take what the caller hands over");
    const Call call = [](Object& object, const void* argument) {
        Class& self = static_cast<Target&>(object);
        (self.*Method)(static_cast<const Parameter&>(*static_cast<const Argument*>(argument)));
    };
    return BoundMethod(Ref<Object>(static_cast<Object&>(target)), MethodInfo::Of<Method>(), call);
}

}  // namespace brickfall
