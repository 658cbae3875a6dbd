/*
 * Opens and closes the settings by switching the root object on and off; the close button's
 * listener, added in Awake, leads to the same Close that other code may call.
 */
#include "presentation/screens/SettingsScreenController.h"

namespace brickfall {

void SettingsScreenController::Awake() {
    if (Button* close = _closeButton.Get()) {
        close->onClick().AddListener([screen = Ref<SettingsScreenController>(this)] {
            if (SettingsScreenController* live = screen.Get()) {
                live->Close();
            }
        });
    }
}

void SettingsScreenController::Open() {
    if (GameObject* root = _root.Get()) {
        root->SetActive(true);
    }
}

void SettingsScreenController::Close() {
    if (GameObject* root = _root.Get()) {
        root->SetActive(false);
    }
}

// Asks for the state in the hierarchy, so an active root under an inactive parent counts as
// closed.
bool SettingsScreenController::isOpen() const {
    const GameObject* root = _root.Get();
    return root && root->activeInHierarchy();
}

// Empty entries are skipped, and the first match wins if two switches share an option.
OptionSwitch* SettingsScreenController::SwitchFor(PlayerOption option) const {
    for (const Ref<OptionSwitch>& entry : _switches) {
        if (OptionSwitch* found = entry.Get(); found && found->option() == option) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace brickfall
