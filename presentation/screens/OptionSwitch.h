#pragma once

#include <glm/glm.hpp>

#include "data/player/PlayerOptions.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace brickfall {

// An on/off switch for one of the player's options, on a button: a press flips the option
// (stored and applied at once), and the switch shows the stored state each time it is
// shown, so it never disagrees with what the game does.
class OptionSwitch final : public Behaviour {
public:
    static constexpr const char* kOnText = "ON";
    static constexpr const char* kOffText = "OFF";

    PlayerOption option() const { return _option; }
    bool isOn() const;
    Button* button() const { return GetComponent<Button>(); }
    Text* stateText() const { return _stateText.Get(); }

    static void Describe(TypeBuilder<OptionSwitch>& type) {
        type.Field("option", &OptionSwitch::_option)
            .Field("_stateText", &OptionSwitch::_stateText)
            .Field("_stateGraphic", &OptionSwitch::_stateGraphic)
            .Field("onColor", &OptionSwitch::onColor)
            .Field("offColor", &OptionSwitch::offColor);
    }

    glm::vec4 onColor{0.259f, 0.757f, 0.373f, 1.0f};
    glm::vec4 offColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Awake() override;
    void OnEnable() override { Show(); }

private:
    void Flip();
    void Show();

    PlayerOption _option = PlayerOption::Sound;
    Ref<Text> _stateText;
    Ref<Graphic> _stateGraphic;
};

}  // namespace brickfall
