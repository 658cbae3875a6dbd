#include "engine/anim/Gradient.h"

#include <algorithm>

namespace brickfall {
namespace {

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
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

glm::vec3 ColorOf(const GradientColorKey& key) {
    return key.color;
}
float AlphaOf(const GradientAlphaKey& key) {
    return key.alpha;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}},
                    {{from.a, 0.0f}, {to.a, 1.0f}});
}

glm::vec4 Gradient::Evaluate(float time) const {
    return {Blend(_colorKeys, time, &ColorOf, glm::vec3(1.0f)),
            Blend(_alphaKeys, time, &AlphaOf, 1.0f)};
}

}  // namespace brickfall
