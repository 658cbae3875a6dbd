#include "engine/ui/Button.h"

namespace brickfall {

void Button::OnPointerUp(glm::vec2 position, bool over) {
    const bool click = over && pressed() && interactable();
    Selectable::OnPointerUp(position, over);
    if (click) {
        _onClick.Invoke();
    }
}

}  // namespace brickfall
