#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"

namespace brickfall {
namespace {

// The modules own the renderer; this only remembers which one it is.
struct InstalledRenderer {
    Renderer* renderer = nullptr;
};

}  // namespace

Renderer& Renderer::Install(Engine& engine, std::unique_ptr<Renderer> renderer) {
    Renderer& installed = *renderer;
    engine.services().Get<InstalledRenderer>().renderer = &installed;
    engine.AddModule(std::move(renderer));
    return installed;
}

Renderer* Renderer::Of(Engine& engine) {
    const auto* slot = engine.services().Find<InstalledRenderer>();
    return slot ? slot->renderer : nullptr;
}

}  // namespace brickfall
