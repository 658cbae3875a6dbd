/*
 * Holds one animator's live values in a vector parallel to the controller's parameters, so one
 * index fits both. Game code goes by name through Find, which logs and yields null for a missing
 * name or another kind; setters then do nothing and getters return a default. Conditions go
 * straight to the index stored in them, with no lookup or kind check, so Reset with a resolved
 * controller must come first. Testing a transition leaves its triggers set; ConsumeTriggers is the
 * separate step that clears them.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

namespace brickfall {
namespace {

std::string_view KindName(AnimatorParameterType type) {
    // The enum value is the index, so the table must stay in enum order: Float is 2 and entries[2]
    // is "Float".
    return EnumNames<AnimatorParameterType>::entries[static_cast<int>(type)].second;
}

}  // namespace

void AnimatorParameters::Reset(const AnimatorController& controller, const Object* owner) {
    // Only the address is kept, so the controller must outlive this object, and its parameters
    // must keep their order until the next Reset.
    _controller = &controller;
    _owner = owner;
    _values.clear();
    for (const AnimatorParameter& parameter : controller.parameters) {
        _values.push_back(
            {parameter.type, parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    }
}

const AnimatorParameters::Value* AnimatorParameters::Find(std::string_view name,
                                                          AnimatorParameterType type) const {
    // Before the first Reset there is no controller, and every name takes the same path as an
    // unknown one.
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("The animator has no parameter '" + std::string(name) + "'", _owner);
        return nullptr;
    }
    const Value& value = _values[static_cast<std::size_t>(index)];
    // Kinds must match exactly, with no conversion: SetFloat on an Int is refused, and SetBool
    // cannot set a Trigger although both live in `flag`.
    if (value.type != type) {
        Log::Warning("The animator parameter '" + std::string(name) + "' is a " +
                         std::string(KindName(value.type)) + ", not a " +
                         std::string(KindName(type)),
                     _owner);
        return nullptr;
    }
    return &value;
}

AnimatorParameters::Value* AnimatorParameters::Writable(std::string_view name,
                                                        AnimatorParameterType type) {
    // Casting const away is legal here because this method is not const, so the elements of
    // _values are not const either.
    return const_cast<Value*>(Find(name, type));
}

const AnimatorParameters::Value* AnimatorParameters::Readable(std::string_view name,
                                                              AnimatorParameterType type) const {
    // One shared, constant default, so getters can dereference the result without a null test.
    static const Value none;
    const Value* found = Find(name, type);
    return found ? found : &none;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    if (Value* found = Writable(name, AnimatorParameterType::Bool)) {
        found->flag = value;
    }
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
    if (Value* found = Writable(name, AnimatorParameterType::Int)) {
        found->integer = value;
    }
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
    if (Value* found = Writable(name, AnimatorParameterType::Float)) {
        found->number = value;
    }
}

void AnimatorParameters::SetTrigger(std::string_view name, bool set) {
    if (Value* found = Writable(name, AnimatorParameterType::Trigger)) {
        found->flag = set;
    }
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    return Readable(name, AnimatorParameterType::Bool)->flag;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    return Readable(name, AnimatorParameterType::Int)->integer;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    return Readable(name, AnimatorParameterType::Float)->number;
}

bool AnimatorParameters::GetTrigger(std::string_view name) const {
    return Readable(name, AnimatorParameterType::Trigger)->flag;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const Value& value = _values[static_cast<std::size_t>(condition.parameterIndex)];
    // Widens an Int so that Greater and Less serve both number kinds; the other modes ignore this
    // value.
    const float number =
        value.type == AnimatorParameterType::Int ? static_cast<float>(value.integer) : value.number;
    switch (condition.mode) {
        case ConditionMode::If:
            return value.flag;
        case ConditionMode::IfNot:
            return !value.flag;
        case ConditionMode::Greater:
            // Strict, like Less: a value equal to the threshold satisfies neither.
            return number > condition.threshold;
        case ConditionMode::Less:
            return number < condition.threshold;
        case ConditionMode::Equals:
            // The cast drops the threshold's fraction, so 2.9 compares as 2.
            return value.integer == static_cast<int>(condition.threshold);
        case ConditionMode::NotEqual:
            return value.integer != static_cast<int>(condition.threshold);
    }
    return false;
}

bool AnimatorParameters::HoldsAll(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    // A transition with no conditions gets here at once and holds; exit time plays no part in this
    // test.
    return true;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        Value& value = _values[static_cast<std::size_t>(condition.parameterIndex)];
        // Bools a transition tested keep their value; just triggers are used up.
        if (value.type == AnimatorParameterType::Trigger) {
            value.flag = false;
        }
    }
}

}  // namespace brickfall
