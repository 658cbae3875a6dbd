#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Gradient.h"
#include "engine/render/ImmediateRenderer.h"
#include "engine/render/Material.h"

namespace brickfall {

// A ribbon through points, turned to face the camera, coloured along its length by a
// gradient and textured by its material (whose texture offset scrolls the pattern).
class LineRenderer final : public ImmediateRenderer {
public:
    enum class TextureMode { Stretch, Tile };

    const std::vector<glm::vec3>& positions() const { return _positions; }
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Points in world space, or in this object's space.
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    void SetWidth(float start, float end);
    const Gradient& colorGradient() const { return _gradient; }
    void SetColorGradient(Gradient gradient) { _gradient = std::move(gradient); }

    Material& material() { return _material; }
    const Material& material() const { return _material; }
    TextureMode textureMode() const { return _textureMode; }
    // Tile repeats the texture once per world unit of length.
    void SetTextureMode(TextureMode mode) { _textureMode = mode; }

    float length() const;
    void BuildGeometry(const Camera& camera, ImmediateGeometry& geometry) const override;

private:
    std::vector<glm::vec3> WorldPositions() const;

    std::vector<glm::vec3> _positions;
    bool _useWorldSpace = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Gradient _gradient;
    Material _material;
    TextureMode _textureMode = TextureMode::Stretch;
};

}  // namespace brickfall
