/*
 * Keeps keyframes sorted by time and evaluates the cubic between the two keys around a given time.
 * Construction sorts and AddKey inserts in place, which is what lets Evaluate use a binary search.
 * Reading from JSON collects the keys first, derives slopes for those written without tangents,
 * and hands the result to the sorting constructor.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace brickfall {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
    const float span = endTime - startTime;
    // Two points at the same time get slope 0 instead of a division by zero; Evaluate then steps
    // from the start value to the end value.
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve(
        {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime,
                                         float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // A key at an existing time goes after the ones already there, matching the constructor's
    // stable sort.
    const auto at =
        std::upper_bound(_keys.begin(), _keys.end(), key.time,
                         [](float time, const Keyframe& existing) { return time < existing.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // For a time strictly inside the curve, next is the first later key, so a.time <= time <
    // b.time and the span is above 0 even among keys sharing a time.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // For keys (0, 0) and (2, 4) with slope 2, time 1 gives t = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

namespace {

Keyframe ReadKey(const nlohmann::json& data, ReadContext& context) {
    const std::size_t count = data.is_array() && data.size() == 4 ? 4 : 2;
    if (!data.is_array() || (data.size() != 2 && data.size() != 4)) {
        context.Fail("expected a key [time, value] or [time, value, inTangent, outTangent], got " +
                     data.dump());
    }
    const std::vector<double> numbers = FieldCodecs::Numbers(data, count, context);
    Keyframe key{static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    if (count == 4) {
        key.inTangent = static_cast<float>(numbers[2]);
        key.outTangent = static_cast<float>(numbers[3]);
    }
    return key;
}

float Slope(const Keyframe& from, const Keyframe& to) {
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& data, AnimationCurve& value,
                                      ReadContext& context) {
    if (!data.is_array()) {
        context.Fail("expected a list of keys, got " + data.dump());
    }
    std::vector<Keyframe> keys;
    std::vector<bool> straight;
    for (std::size_t index = 0; index < data.size(); ++index) {
        FieldScope scope(context, index);
        keys.push_back(ReadKey(data[index], context));
        straight.push_back(data[index].size() == 2);
        // Equal times would make Slope divide by zero.
        if (index > 0 && keys[index].time <= keys[index - 1].time) {
            context.Fail("key times must increase");
        }
    }
    // Slopes need both neighbours, so they wait until every key is read. For [0, 0], [1, 2], [3,
    // 2] the middle key arrives with slope 2 and leaves with 0.
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (!straight[index]) {
            continue;
        }
        if (index > 0) {
            keys[index].inTangent = Slope(keys[index - 1], keys[index]);
        }
        if (index + 1 < keys.size()) {
            keys[index].outTangent = Slope(keys[index], keys[index + 1]);
        }
    }
    value = AnimationCurve(std::move(keys));
}

}  // namespace brickfall
