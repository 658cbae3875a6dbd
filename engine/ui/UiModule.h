#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace brickfall {

class Graphic;

// Runs the screen-space UI: in step 1 it routes the pointer to controls (add it after the
// input module; a press on the open debug panel is the panel's), in step 6 it draws the canvases by
// sorting order over the 3D picture (add it after the renderer).
class UiModule final : public EngineModule {
public:
    void OnFrameBegin(Engine& engine) override;
    void OnRender(Engine& engine) override;

    // Graphics in drawing order: canvases by sorting order, then hierarchy order. Valid
    // until the next call.
    static const std::vector<Graphic*>& GraphicsInDrawOrder(Engine& engine);
    // The topmost graphic under the point that takes the pointer, or null.
    static Graphic* Raycast(Engine& engine, glm::vec2 screenPoint);
    // Over a graphic that takes the pointer, or over the open debug panel.
    static bool IsPointerOverUI(Engine& engine);

private:
    Ref<Selectable> _pressed;
};

}  // namespace brickfall
