/*
 * Each frame every ScreenKeys finds its own target button for each action, checks the keys, then
 * asks the other instances whether one drawn higher has a target for the same action. Confirm and
 * back are settled separately, so a higher screen with only a back button still leaves confirm to
 * the one below.
 */
#include "presentation/screens/ScreenKeys.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace brickfall {

bool ScreenKeys::Pressed(const Input& input, Action action) {
    if (action == Action::Confirm) {
        return input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space) ||
               input.GetButtonDown(ControllerButton::South);
    }
    return input.GetKeyDown(Key::Escape) || input.GetButtonDown(ControllerButton::East);
}

Button* ScreenKeys::Target(Action action) const {
    for (const Ref<Button>& button : action == Action::Confirm ? _confirm : _back) {
        Button* live = button.Get();
        if (live && live->isActiveAndEnabled() && live->interactable()) {
            return live;
        }
    }
    return nullptr;
}

int ScreenKeys::sortingOrder() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->sortingOrder() : 0;
}

bool ScreenKeys::IsTopmostFor(Action action) const {
    for (const ScreenKeys* other : engine().FindObjectsOfType<ScreenKeys>()) {
        // Only a strictly higher order blocks, so screens of equal order do not silence each
        // other.
        if (other != this && other->isActiveAndEnabled() && other->Target(action) &&
            other->sortingOrder() > sortingOrder()) {
            return false;
        }
    }
    return true;
}

void ScreenKeys::Update() {
    const Input& input = Input::Of(engine());
    for (Action action : {Action::Confirm, Action::Back}) {
        // Looked up anew for each action, because the confirm press may have changed which buttons
        // are shown.
        Button* target = Target(action);
        if (target && Pressed(input, action) && IsTopmostFor(action)) {
            target->Press();
        }
    }
}

}  // namespace brickfall
