#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIPanel.h"

namespace brickfall {

// A panel that its own button closes: opened, it plays its in-animation; its button plays
// the out-animation, which closes it. A small ready-made panel for messages and dialogs.
class DialogPanel : public UIPanel {
public:
    void OnOpen() override;

    static void Describe(TypeBuilder<DialogPanel>& type) {
        UIPanel::Describe(type);
        type.Field("_closeButton", &DialogPanel::_closeButton);
    }

protected:
    void Awake() override;

private:
    Ref<Button> _closeButton;
};

}  // namespace brickfall
