/*
 * Builds small UI trees from game objects and components. A caller makes a root with Canvas and
 * hangs pieces below it. Element creates a child placed by its anchors; Panel adds an image to
 * one, Label a text, and CaptionedButton joins the two under a button. Each returns a reference,
 * so the caller can adjust the piece further.
 */
#include "sdk/PlaceholderUi.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brickfall {
namespace {

constexpr glm::vec4 kButtonColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kCaptionColor{0.1f, 0.1f, 0.1f, 1.0f};
constexpr float kCaptionSize = 44.0f;

}  // namespace

GameObject& PlaceholderUi::Canvas(Engine& engine, std::string name, int sortingOrder) {
    GameObject& root = engine.CreateGameObject(std::move(name));
    // The qualified name is needed because plain Canvas means the method inside this class.
    root.AddComponent<brickfall::Canvas>()->SetSortingOrder(sortingOrder);
    root.AddComponent<RectTransform>()->Stretch();
    return root;
}

RectTransform& PlaceholderUi::Element(GameObject& parent, std::string name, glm::vec2 anchorMin,
                                      glm::vec2 anchorMax) {
    GameObject& object = parent.engine().CreateGameObject(std::move(name));
    object.transform().SetParent(&parent.transform());
    auto& rect = *object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // With no extra size the rectangle spans exactly the gap between its anchors: 0 to 0.07 in
    // height covers 7% of the parent.
    rect.sizeDelta = glm::vec2(0.0f);
    return rect;
}

RectTransform& PlaceholderUi::Panel(GameObject& parent, std::string name, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, const glm::vec4& color) {
    RectTransform& rect = Element(parent, std::move(name), anchorMin, anchorMax);
    rect.gameObject().AddComponent<Image>()->SetColor(color);
    return rect;
}

Text& PlaceholderUi::Label(GameObject& parent, std::string name, std::string text, float fontSize,
                           glm::vec2 anchorMin, glm::vec2 anchorMax) {
    auto& label = *Element(parent, std::move(name), anchorMin, anchorMax)
                       .gameObject()
                       .AddComponent<brickfall::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

Button& PlaceholderUi::CaptionedButton(GameObject& parent, std::string name, std::string caption,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax) {
    RectTransform& face = Panel(parent, std::move(name), anchorMin, anchorMax, kButtonColor);
    // Anchors from 0 to 1 make the caption fill the face, whatever size the button is given.
    Label(face.gameObject(), "Caption", std::move(caption), kCaptionSize, glm::vec2(0.0f),
          glm::vec2(1.0f))
        .SetColor(kCaptionColor);
    // The button goes on the object that holds the panel's image, not on the caption's child
    // object.
    return *face.gameObject().AddComponent<Button>();
}

}  // namespace brickfall
