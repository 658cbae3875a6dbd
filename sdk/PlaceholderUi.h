#pragma once

#include <string>

#include <glm/glm.hpp>

namespace brickfall {

class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;

// The few UI pieces the stand-ins draw their screens with: a canvas over everything, panels
// placed by anchors, labels and a button with a caption.
class PlaceholderUi {
public:
    // Drawn above the game's own canvases.
    static constexpr int kSortingOrder = 1000;

    static GameObject& Canvas(Engine& engine, std::string name, int sortingOrder);
    // A coloured rectangle between two anchors of its parent.
    static RectTransform& Panel(GameObject& parent, std::string name, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, const glm::vec4& color);
    static Text& Label(GameObject& parent, std::string name, std::string text, float fontSize,
                       glm::vec2 anchorMin, glm::vec2 anchorMax);
    static Button& CaptionedButton(GameObject& parent, std::string name, std::string caption,
                                   glm::vec2 anchorMin, glm::vec2 anchorMax);

private:
    static RectTransform& Element(GameObject& parent, std::string name, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax);
};

}  // namespace brickfall
