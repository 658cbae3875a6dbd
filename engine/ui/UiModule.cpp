/*
 * Links the pointer and the renderer to the UI. A press is resolved to the control that owns the
 * topmost hit graphic, and that control is remembered to receive the drags and the release even
 * when the pointer leaves it. Drawing walks the same graphics list forwards that hit testing walks
 * backwards, so what is drawn last is hit first.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace brickfall {
namespace {

// The debug panel lies over every canvas.
bool OnDebugPanel(Engine& engine, glm::vec2 point) {
    const DebugPanel* panel = DebugPanel::Of(engine);
    return panel && panel->TakesPointerAt(point);
}

// A hit on a child graphic, such as a button's label, counts for the control above it; a disabled
// control gives null.
Selectable* ControlOf(const Graphic* graphic) {
    Selectable* control = graphic ? graphic->GetComponentInParent<Selectable>() : nullptr;
    return control && control->isActiveAndEnabled() ? control : nullptr;
}

}  // namespace

const std::vector<Graphic*>& UiModule::GraphicsInDrawOrder(Engine& engine) {
    return UiDrawOrder::Of(engine).Graphics();
}

Graphic* UiModule::Raycast(Engine& engine, glm::vec2 screenPoint) {
    const std::vector<Graphic*>& graphics = GraphicsInDrawOrder(engine);
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
        if ((*graphic)->raycastTarget() && (*graphic)->ScreenRect().Contains(screenPoint)) {
            return *graphic;
        }
    }
    return nullptr;
}

bool UiModule::IsPointerOverUI(Engine& engine) {
    const glm::vec2 at = Input::Of(engine).pointerPosition();
    return OnDebugPanel(engine, at) || Raycast(engine, at) != nullptr;
}

void UiModule::OnFrameBegin(Engine& engine) {
    const Input& input = Input::Of(engine);
    const glm::vec2 at = input.pointerPosition();
    if (input.GetPointerDown()) {
        // A press on the panel clears the remembered control, so no drag or release follows for
        // the UI.
        _pressed = OnDebugPanel(engine, at) ? nullptr : ControlOf(Raycast(engine, at));
        // A control that isn't interactable is still remembered and gets drags, so handlers such
        // as the slider's check the flag themselves.
        if (Selectable* control = _pressed.Get(); control && control->interactable()) {
            control->OnPointerDown(at);
        }
    }
    Selectable* pressed = _pressed.Get();
    if (!pressed) {
        return;
    }
    if (input.GetPointer()) {
        pressed->OnPointerDrag(at);
    }
    // Tested separately from the press, so a press and release within one frame both reach the
    // control.
    if (input.GetPointerUp()) {
        pressed->OnPointerUp(at, ControlOf(Raycast(engine, at)) == pressed);
        _pressed.Reset();
    }
}

void UiModule::OnRender(Engine& engine) {
    Renderer* renderer = Renderer::Of(engine);
    if (!renderer || !renderer->draws()) {
        return;
    }
    ImmediateGeometry geometry;
    for (const Graphic* graphic : GraphicsInDrawOrder(engine)) {
        // Populate adds to the geometry, so without this each graphic would be drawn again with
        // the next.
        geometry.Clear();
        graphic->Populate(geometry);
        renderer->DrawOverlay(geometry);
    }
}

}  // namespace brickfall
