#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// If / IfNot test bools and triggers; Greater / Less test numbers; Equals / NotEqual test
// integers.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<ConditionMode> {
    static constexpr std::pair<ConditionMode, std::string_view> entries[] = {
        {ConditionMode::If, "If"},           {ConditionMode::IfNot, "IfNot"},
        {ConditionMode::Greater, "Greater"}, {ConditionMode::Less, "Less"},
        {ConditionMode::Equals, "Equals"},   {ConditionMode::NotEqual, "NotEqual"}};
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    // Index into the controller's parameters, set when the controller is resolved.
    int parameterIndex = -1;

    static void Describe(TypeBuilder<AnimatorCondition>& type) {
        type.Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

// From one state (or from any state) to another when every condition holds and, with an
// exit time, once the state has played that far (normalized: 1 is one pass of its clip).
struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any State";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds of cross-fade; 0 switches at once.
    float duration = 0.0f;
    // Only for transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
    // Indices into the controller's states, set when the controller is resolved; -1 for
    // any state.
    int fromIndex = -1;
    int toIndex = -1;

    bool fromAnyState() const { return from == kAnyState; }

    static void Describe(TypeBuilder<AnimatorTransition>& type) {
        type.Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to)
            .Field("conditions", &AnimatorTransition::conditions)
            .Field("hasExitTime", &AnimatorTransition::hasExitTime)
            .Field("exitTime", &AnimatorTransition::exitTime)
            .Field("duration", &AnimatorTransition::duration)
            .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

}  // namespace brickfall
