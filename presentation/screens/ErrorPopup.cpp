/*
 * Keeps one popup per engine, reached through a slot in the engine's services. Awake fills the
 * slot, Start closes the panel and wires its close button, and Open shows the registered popup or
 * logs the message when there is none.
 */
#include "presentation/screens/ErrorPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace brickfall {
namespace {

// A type of its own, because the services are looked up by type.
struct ErrorPopupSlot {
    Ref<ErrorPopup> popup;
};

}  // namespace

ErrorPopup* ErrorPopup::Instance(Engine& engine) {
    return engine.services().Get<ErrorPopupSlot>().popup.Get();
}

void ErrorPopup::Open(Engine& engine) {
    if (ErrorPopup* popup = Instance(engine)) {
        popup->ShowPopup();
        return;
    }
    Log::Warning(std::string("ErrorPopup: no popup to say \"") + NO_ADS_MESSAGE + "\"", nullptr,
                 "ui");
}

void ErrorPopup::Awake() {
    engine().services().Get<ErrorPopupSlot>().popup = Ref<ErrorPopup>(this);
}

void ErrorPopup::Start() {
    // The last popup to awake holds the slot and replaces any earlier one.
    ClosePopup();
    if (Button* close = closeButton.Get()) {
        close->onClick().AddListener([popup = Ref<ErrorPopup>(this)] {
            if (ErrorPopup* live = popup.Get()) {
                live->ClosePopup();
            }
        });
    }
}

void ErrorPopup::ShowPopup() {
    if (GameObject* panel = root.Get()) {
        panel->SetActive(true);
    }
}

void ErrorPopup::ClosePopup() {
    if (GameObject* panel = root.Get()) {
        panel->SetActive(false);
    }
}

bool ErrorPopup::isOpen() const {
    const GameObject* panel = root.Get();
    return panel && panel->activeSelf();
}

}  // namespace brickfall
