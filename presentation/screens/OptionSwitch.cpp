/*
 * Keeps no copy of the option's state: a press goes through Flip, which stores the opposite value
 * in PlayerOptions, and Show then reads it back for the label and colour.
 */
#include "presentation/screens/OptionSwitch.h"

namespace brickfall {

void OptionSwitch::Awake() {
    if (Button* press = button()) {
        press->onClick().AddListener([self = Ref<OptionSwitch>(this)] {
            if (OptionSwitch* live = self.Get()) {
                live->Flip();
            }
        });
    }
}

bool OptionSwitch::isOn() const {
    return PlayerOptions::IsOn(engine(), _option);
}

// Show must come after the store, since it reads the stored value.
void OptionSwitch::Flip() {
    PlayerOptions::Set(engine(), _option, !isOn());
    Show();
}

void OptionSwitch::Show() {
    const bool on = isOn();
    if (Text* state = _stateText.Get()) {
        state->SetText(on ? kOnText : kOffText);
    }
    if (Graphic* look = _stateGraphic.Get()) {
        look->SetColor(on ? onColor : offColor);
    }
}

}  // namespace brickfall
