#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace brickfall {

// Clicked when the pointer goes down and comes back up over it while it is interactable.
class Button final : public Selectable {
public:
    UiEvent<>& onClick() { return _onClick; }
    void OnPointerUp(glm::vec2 position, bool over) override;
    // A press from the pointer or a key: the engine's button feedback (the click sound),
    // then the listeners.
    void Press();

private:
    UiEvent<> _onClick;
};

}  // namespace brickfall
