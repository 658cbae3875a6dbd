/*
 * Samples a gradient and reads one from JSON. The constructor sorts both key lists by time, and
 * Blend depends on that order, so reading collects keys in any order and then builds through the
 * constructor. Colour and alpha pass through the same Blend with separate keys and separate
 * fallbacks.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

namespace brickfall {
namespace {

// Finds the first key at or after `time` and mixes it with the one before: with keys at 0.2 and
// 0.6, time 0.3 gives t = 0.25. Times outside the keys hold the nearest end value, and an empty
// list gives the fallback.
template <class KeyList, class Value>
auto Blend(const KeyList& keys, float time, Value (*valueOf)(const typename KeyList::value_type&),
           Value fallback) {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return valueOf(keys.front());
    }
    for (std::size_t index = 1; index < keys.size(); ++index) {
        // Two keys at the same time make a hard step: with both at 0.5, time 0.5 reaches the
        // first, and anything later blends onward from the second.
        if (time <= keys[index].time) {
            const auto& a = keys[index - 1];
            const auto& b = keys[index];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return glm::mix(valueOf(a), valueOf(b), t);
        }
    }
    return valueOf(keys.back());
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their given order, which decides the direction of a
    // step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

glm::vec3 ColorOf(const GradientColorKey& key) {
    return key.color;
}
float AlphaOf(const GradientAlphaKey& key) {
    return key.alpha;
}

// A key's [time, x]: the time in 0..1, then its value read by `readValue`.
template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const nlohmann::json& data, ReadContext& context, ReadValue readValue) {
    if (!data.is_array()) {
        context.Fail("expected a list of keys [time, ...], got " + data.dump());
    }
    std::vector<Key> keys;
    for (std::size_t index = 0; index < data.size(); ++index) {
        FieldScope scope(context, index);
        const nlohmann::json& key = data[index];
        if (!key.is_array() || key.size() != 2) {
            context.Fail("expected a key [time, value], got " + key.dump());
        }
        Key read;
        {
            // The braces end this scope before the one for member 1 opens, so the two members are
            // siblings and not nested.
            FieldScope time(context, std::size_t{0});
            read.time = static_cast<float>(FieldCodecs::Number(key[0], context));
            // Both ends are allowed, and keys need not be in time order.
            if (read.time < 0.0f || read.time > 1.0f) {
                context.Fail("a key's time is in 0..1, got " + key[0].dump());
            }
        }
        FieldScope valueScope(context, std::size_t{1});
        readValue(key[1], read, context);
        keys.push_back(read);
    }
    return keys;
}

void ReadColor(const nlohmann::json& data, GradientColorKey& key, ReadContext& context) {
    const Color color = FieldCodecs::ParseColor(data, context);
    // An exact test: a colour with any alpha but 1 is refused, so its alpha is not silently
    // dropped.
    if (color.a != 1.0f) {
        context.Fail("a colour key has no alpha of its own; put it in \"alphaKeys\"");
    }
    key.color = {color.r, color.g, color.b};
}

void ReadAlpha(const nlohmann::json& data, GradientAlphaKey& key, ReadContext& context) {
    key.alpha = static_cast<float>(FieldCodecs::Number(data, context));
    if (key.alpha < 0.0f || key.alpha > 1.0f) {
        context.Fail("an alpha is in 0..1, got " + data.dump());
    }
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
    // The vec3 conversions drop alpha, which goes into the second list at the same times, so all
    // four components move together: alpha 1 to 0 is 0.5 halfway.
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}},
                    {{from.a, 0.0f}, {to.a, 1.0f}});
}

glm::vec4 Gradient::Evaluate(float time) const {
    // Each fallback applies alone: a gradient with just alpha keys is white that fades.
    return {Blend(_colorKeys, time, &ColorOf, glm::vec3(1.0f)),
            Blend(_alphaKeys, time, &AlphaOf, 1.0f)};
}

void FieldCodec<Gradient>::Read(const nlohmann::json& data, Gradient& value, ReadContext& context) {
    if (!data.is_object()) {
        context.Fail("expected {\"colorKeys\": [...], \"alphaKeys\": [...]}, got " + data.dump());
    }
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    // Walks the members present, so a list left out stays empty and a misspelt name is caught.
    for (const auto& [name, keys] : data.items()) {
        FieldScope scope(context, name);
        if (name == "colorKeys") {
            colorKeys = ReadKeys<GradientColorKey>(keys, context, ReadColor);
        } else if (name == "alphaKeys") {
            alphaKeys = ReadKeys<GradientAlphaKey>(keys, context, ReadAlpha);
        } else {
            context.Fail("unknown field");
        }
    }
    // Replaces the whole gradient; keys that `value` held before are not merged in.
    value = Gradient(std::move(colorKeys), std::move(alphaKeys));
}

}  // namespace brickfall
