/*
 * Keeps a control's interactable and pressed flags and pushes the matching colour to the target
 * graphic's tint.
 */
#include "engine/ui/Selectable.h"

namespace brickfall {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Disabling ends a press in progress, so enabling the control again doesn't show it pressed.
    _pressed = _pressed && interactable;
    ShowState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _target = graphic;
    ShowState();
}

void Selectable::OnPointerDown(glm::vec2) {
    _pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(glm::vec2, bool) {
    _pressed = false;
    ShowState();
}

void Selectable::ShowState() {
    if (Graphic* target = _target.Get()) {
        target->SetTint(!_interactable ? disabledColor : _pressed ? pressedColor : normalColor);
    }
}

}  // namespace brickfall
