#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace brickfall {

// A UI control the pointer can press, shown through a target graphic's tint.
class Selectable : public Behaviour {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    Graphic* targetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool pressed() const { return _pressed; }

    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // UI side: the pointer went down on this control, moved while down, or went up.
    virtual void OnPointerDown(glm::vec2 position);
    virtual void OnPointerDrag(glm::vec2) {}
    // `over` tells whether the release was still over this control.
    virtual void OnPointerUp(glm::vec2 position, bool over);

    // Shared by every control's description.
    template <class T>
    static void Describe(TypeBuilder<T>& type) {
        type.Field("interactable", &Selectable::_interactable)
            .Field("targetGraphic", &Selectable::_target)
            .Field("normalColor", &Selectable::normalColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("disabledColor", &Selectable::disabledColor);
    }

protected:
    // Designer data sets the fields directly; show their state once they are all read.
    void Awake() override { ShowState(); }

private:
    void ShowState();

    Ref<Graphic> _target;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace brickfall
