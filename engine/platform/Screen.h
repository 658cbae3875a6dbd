#pragma once

#include <glm/glm.hpp>

namespace brickfall {

class Engine;

// The size of what is drawn, in pixels. The window (or the offscreen surface) keeps it
// current; cameras and canvases read it.
class Screen {
public:
    static constexpr glm::ivec2 kDefaultSize{720, 1280};

    static Screen& Of(Engine& engine);

    int width() const { return _size.x; }
    int height() const { return _size.y; }
    glm::ivec2 size() const { return _size; }
    float aspect() const { return static_cast<float>(_size.x) / static_cast<float>(_size.y); }
    void SetSize(glm::ivec2 size) { _size = glm::max(size, glm::ivec2(1)); }

private:
    glm::ivec2 _size = kDefaultSize;
};

}  // namespace brickfall
