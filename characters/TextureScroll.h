#pragma once

#include <glm/glm.hpp>

namespace brickfall {

// A texture offset that moves at a speed, each component wrapped into [0, 1).
class TextureScroll {
public:
    glm::vec2 Advance(const glm::vec2& speed, float seconds);
    glm::vec2 offset() const { return _offset; }

private:
    glm::vec2 _offset{0.0f};
};

}  // namespace brickfall
