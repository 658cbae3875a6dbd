/*
 * Turns a pointer release into a click, running the shared feedback before the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ButtonFeedback.h"

namespace brickfall {

void Button::OnPointerUp(glm::vec2 position, bool over) {
    // Decided before the base class handles the release.
    const bool click = over && pressed() && interactable();
    Selectable::OnPointerUp(position, over);
    if (click) {
        Press();
    }
}

void Button::Press() {
    ButtonFeedback::Of(engine()).Clicked();
    _onClick.Invoke();
}

}  // namespace brickfall
