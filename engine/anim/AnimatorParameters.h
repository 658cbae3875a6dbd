#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace brickfall {

class Object;

// The live values of one animator's parameters. A name the controller lacks, or a value of
// the wrong kind, logs a warning naming the parameter and changes nothing.
class AnimatorParameters {
public:
    // Every parameter back to the controller's default.
    void Reset(const AnimatorController& controller, const Object* owner);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name, bool set);
    // False, 0 or 0.0 for a name the controller lacks.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;

    bool Holds(const AnimatorCondition& condition) const;
    bool HoldsAll(const AnimatorTransition& transition) const;
    // Clears the triggers a transition tested, so each fires one transition.
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool flag = false;
        int integer = 0;
        float number = 0.0f;
    };

    Value* Writable(std::string_view name, AnimatorParameterType type);
    const Value* Readable(std::string_view name, AnimatorParameterType type) const;
    const Value* Find(std::string_view name, AnimatorParameterType type) const;

    const AnimatorController* _controller = nullptr;
    const Object* _owner = nullptr;
    std::vector<Value> _values;
};

}  // namespace brickfall
