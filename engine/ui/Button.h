#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace brickfall {

// Clicked when the pointer goes down and comes back up over it while it is interactable.
class Button final : public Selectable {
public:
    UiEvent<>& onClick() { return _onClick; }
    void OnPointerUp(glm::vec2 position, bool over) override;

private:
    UiEvent<> _onClick;
};

}  // namespace brickfall
