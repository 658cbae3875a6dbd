#pragma once

#include <vector>

#include "engine/assets/FieldCodec.h"

namespace brickfall {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between keys, flat before the first key and
// after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Straight between the two points (tangents along the line).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime,
                                    float endValue);
    static AnimationCurve Constant(float value) {
        return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
    }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    void AddKey(const Keyframe& key);
    float duration() const { return _keys.empty() ? 0.0f : _keys.back().time - _keys.front().time; }

private:
    std::vector<Keyframe> _keys;
};

// Designer data writes a curve as its keys in time order: [time, value] keys join by
// straight lines, [time, value, inTangent, outTangent] keys set their slopes:
//   [[0, 0, 0, 1], [1, 1, 1, 0]]
template <>
struct FieldCodec<AnimationCurve> : CopiedByValue<AnimationCurve> {
    static void Read(const nlohmann::json& data, AnimationCurve& value, ReadContext& context);
};

}  // namespace brickfall
