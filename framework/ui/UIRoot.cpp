/*
 * Looks up the UISystem, registers the panels below this object with it, and then hands itself
 * over as the root; without a UISystem it logs an error and does neither.
 */
#include "framework/ui/UIRoot.h"

#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UISystem.h"

namespace brickfall {

void UIRoot::Awake() {
    _uiSystem = ServiceLocator::GetSystem<UISystem>(engine());
    UISystem* ui = _uiSystem.Get();
    if (!ui) {
        Log::Error("UI: root '" + name() + "' found no UISystem in the registry", this);
        return;
    }
    for (UIPanel* panel : GetComponentsInChildren<UIPanel>(true)) {
        ui->Register(*panel);
    }
    ui->SetRoot(*this);
}

}  // namespace brickfall
