#include "characters/TextureScroll.h"

#include <cmath>

namespace brickfall {

glm::vec2 TextureScroll::Advance(const glm::vec2& speed, float seconds) {
    const glm::vec2 moved = _offset + speed * seconds;
    _offset = moved - glm::floor(moved);
    // Rounding can land a value a hair below 1 on exactly 1.
    _offset = glm::mix(_offset, glm::vec2(0.0f), glm::greaterThanEqual(_offset, glm::vec2(1.0f)));
    return _offset;
}

}  // namespace brickfall
