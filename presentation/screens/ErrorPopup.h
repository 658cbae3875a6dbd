#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace brickfall {

class Engine;

// The popup that tells the player no rewarded video is ready. One per game: it registers
// itself with the engine when created, so any offer can open it.
class ErrorPopup final : public Behaviour {
public:
    static constexpr const char* NO_ADS_MESSAGE = "AD is not ready yet";

    // The registered popup, or null.
    static ErrorPopup* Instance(Engine& engine);
    // Opens the registered popup; a warning when there is none.
    static void Open(Engine& engine);

    void ShowPopup();
    void ClosePopup();
    bool isOpen() const;
    Text* errorText() const { return error.Get(); }
    Button* closeControl() const { return closeButton.Get(); }

    static void Describe(TypeBuilder<ErrorPopup>& type) {
        type.Field("error", &ErrorPopup::error)
            .Field("closeButton", &ErrorPopup::closeButton)
            .Field("root", &ErrorPopup::root);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Text> error;
    Ref<Button> closeButton;
    Ref<GameObject> root;
};

}  // namespace brickfall
