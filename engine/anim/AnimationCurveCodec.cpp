/*
 * Reads a curve from a JSON list in two passes. The first parses each key, notes whether it was
 * written without tangents and checks that times increase; the second fills the missing tangents
 * from the neighbouring keys. The finished keys then replace the caller's curve.
 */
#include "engine/anim/AnimationCurveCodec.h"

#include <string>
#include <vector>

namespace brickfall {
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
    // Remembers which keys had two numbers, since a tangent of 0 in the key itself could also have
    // been written on purpose.
    std::vector<bool> straight;
    for (std::size_t index = 0; index < data.size(); ++index) {
        FieldScope scope(context, index);
        keys.push_back(ReadKey(data[index], context));
        straight.push_back(data[index].size() == 2);
        // Slope divides by this time difference.
        if (index > 0 && keys[index].time <= keys[index - 1].time) {
            context.Fail("key times must increase");
        }
    }
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (!straight[index]) {
            continue;
        }
        // The first key's inTangent and the last key's outTangent stay 0 here; Evaluate is flat
        // outside the keys and reads neither.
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
