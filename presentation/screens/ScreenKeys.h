#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace brickfall {

class Input;

// The keyboard and a controller on a screen: Enter, Space or the controller's A press the
// screen's first shown confirm button, Escape or B its first shown back button. Only the
// screen drawn on top among those with a shown button for that key answers it.
class ScreenKeys final : public Behaviour {
public:
    enum class Action { Confirm, Back };

    static bool Pressed(const Input& input, Action action);
    // The first of that action's buttons that is shown and interactable, or null.
    Button* Target(Action action) const;
    int sortingOrder() const;

    static void Describe(TypeBuilder<ScreenKeys>& type) {
        type.Field("_confirm", &ScreenKeys::_confirm).Field("_back", &ScreenKeys::_back);
    }

protected:
    void Update() override;

private:
    bool IsTopmostFor(Action action) const;

    std::vector<Ref<Button>> _confirm;
    std::vector<Ref<Button>> _back;
};

}  // namespace brickfall
