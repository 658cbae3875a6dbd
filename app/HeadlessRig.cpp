/*
 * Gives an engine an autopilot for its input and something to present to, either the caller's
 * choice or a null renderer with the UI.
 */
#include "app/HeadlessRig.h"

#include <memory>

#include "app/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiModule.h"

namespace brickfall {

Autopilot& HeadlessRig::Install(Engine& engine, const Presenter& present) {
    auto input = std::make_unique<InputModule>();
    // The input module owns the pilot, so the returned reference is good only while the engine
    // keeps that module.
    Autopilot& pilot = input->AddSource(std::make_unique<Autopilot>());
    engine.AddModule(std::move(input));
    if (present) {
        present(engine);
        return pilot;
    }
    Renderer::Install(engine, std::make_unique<NullRenderer>());
    engine.AddModule(std::make_unique<UiModule>());
    return pilot;
}

}  // namespace brickfall
