#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldCodec.h"

namespace brickfall {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour over [0, 1], blended linearly between keys; colour and alpha keyed apart.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From `from` at 0 to `to` at 1, alpha included.
    static Gradient Between(const glm::vec4& from, const glm::vec4& to);

    glm::vec4 Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

// Designer data writes a gradient as its two key lists, times in 0..1:
//   {"colorKeys": [[0, "#FF0000"], [1, "#0000FF"]], "alphaKeys": [[0, 1], [1, 0]]}
// Either list may be left out; with no keys at all the gradient is plain white.
template <>
struct FieldCodec<Gradient> : CopiedByValue<Gradient> {
    static void Read(const nlohmann::json& data, Gradient& value, ReadContext& context);
};

}  // namespace brickfall
