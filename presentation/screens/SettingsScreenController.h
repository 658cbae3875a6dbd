#pragma once

#include <vector>

#include "data/player/PlayerOptions.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "presentation/screens/OptionSwitch.h"

namespace brickfall {

// The player's settings, opened from the main menu: a switch per option over a dimmed
// screen that takes every press, so nothing behind it (the menu's tap to play) fires while
// it is open; its close button goes back to the menu.
class SettingsScreenController final : public Behaviour {
public:
    void Open();
    void Close();
    bool isOpen() const;
    Button* closeControl() const { return _closeButton.Get(); }
    // The switch of that option, or null when the layout has none.
    OptionSwitch* SwitchFor(PlayerOption option) const;

    static void Describe(TypeBuilder<SettingsScreenController>& type) {
        type.Field("_root", &SettingsScreenController::_root)
            .Field("_closeButton", &SettingsScreenController::_closeButton)
            .Field("_switches", &SettingsScreenController::_switches);
    }

protected:
    void Awake() override;

private:
    Ref<GameObject> _root;
    Ref<Button> _closeButton;
    std::vector<Ref<OptionSwitch>> _switches;
};

}  // namespace brickfall
