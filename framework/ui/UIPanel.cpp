/*
 * Connects a panel to its canvas and to the UISystem, both looked up once in Awake and kept as
 * handles. Later calls check the handle first, so a panel without a canvas or a manager skips that
 * work.
 */
#include "framework/ui/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/UISystem.h"

namespace brickfall {

void UIPanel::Awake() {
    _canvas = GetComponent<Canvas>();
    _uiSystem = ServiceLocator::GetSystem<UISystem>(engine());
    if (!_uiSystem) {
        Log::Error("UI: panel '" + name() + "' found no UISystem in the registry", this);
    }
}

void UIPanel::Start() {
    // Waits for Start because opening needs the manager handle that Awake stores.
    if (UISystem* ui = _uiSystem.Get(); ui && _autoOpen) {
        ui->Open(*this);
    }
}

void UIPanel::OnDestroy() {
    if (UISystem* ui = _uiSystem.Get()) {
        ui->Unregister(*this);
    }
}

UISystem* UIPanel::uiSystem() const {
    return _uiSystem.Get();
}

int UIPanel::GetSortOrder() const {
    const Canvas* canvas = _canvas.Get();
    return canvas ? canvas->sortingOrder() : 0;
}

void UIPanel::SetSortOrder(int order) {
    if (Canvas* canvas = _canvas.Get()) {
        canvas->SetSortingOrder(order);
    }
}

Coroutine UIPanel::PlayInAnimations() {
    co_await NextFrame();
    OnInAnimationFinished();
}

Coroutine UIPanel::PlayOutAnimation() {
    co_await NextFrame();
    if (UISystem* ui = _uiSystem.Get()) {
        ui->Close();
    }
    // Close switches off whichever panel is on top of the stack, and does not run at all without a
    // manager, so this panel switches its own object off as well.
    gameObject().SetActive(false);
}

Coroutine UIPanel::PlayIdleAnimation() {
    co_return;
}

}  // namespace brickfall
