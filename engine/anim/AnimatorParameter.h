#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<AnimatorParameterType, std::string_view> entries[] = {
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Trigger, "Trigger"}};
};

// A named value that game code sets and transitions test. A trigger is a bool that the
// transition it fires clears.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;

    static void Describe(TypeBuilder<AnimatorParameter>& type) {
        type.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("defaultBool", &AnimatorParameter::defaultBool)
            .Field("defaultInt", &AnimatorParameter::defaultInt)
            .Field("defaultFloat", &AnimatorParameter::defaultFloat);
    }
};

}  // namespace brickfall
