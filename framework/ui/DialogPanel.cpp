/*
 * Starts the panel's in-animation when it opens and its out-animation when the close button is
 * clicked; a panel without a button gets no listener.
 */
#include "framework/ui/DialogPanel.h"

namespace brickfall {

void DialogPanel::Awake() {
    UIPanel::Awake();
    if (Button* button = _closeButton.Get()) {
        // Holds a handle, not `this`, since the button may outlive the panel.
        button->onClick().AddListener([panel = Ref<DialogPanel>(this)] {
            if (panel) {
                panel->StartCoroutine(panel->PlayOutAnimation());
            }
        });
    }
}

void DialogPanel::OnOpen() {
    StartCoroutine(PlayInAnimations());
}

}  // namespace brickfall
