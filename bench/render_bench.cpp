#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelPreview.h"
#include "bench/MidRace.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/UiModule.h"

namespace brickfall {
namespace {

// One frame of 2,000 shadow-casting boxes at 720x1280, offscreen, waited for with glFinish.
void BM_DrawBoxesWithShadows(benchmark::State& state) {
    std::string error;
    auto window = Window::Create({.size = Screen::kDefaultSize, .offscreen = true}, error);
    auto renderer = window ? GlRenderer::Create(error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel(renderer->description());
    Engine engine;
    Screen::Of(engine).SetSize(window->drawableSize());
    Renderer::Install(engine, std::move(renderer));
    GameObject& eye = engine.CreateGameObject("Camera");
    eye.transform().SetPosition({0, 12, -12});
    eye.transform().LookAt({0, 0, 20});
    eye.AddComponent<Camera>()->SetFog(true, glm::vec3(0.8f), 30.0f, 80.0f);
    engine.CreateGameObject("Sun").AddComponent<Light>()->transform().SetEulerAngles({40, -30, 0});
    const int count = static_cast<int>(state.range(0));
    for (int index = 0; index < count; ++index) {
        GameObject& box = engine.CreateGameObject("Box");
        box.transform().SetPosition(
            {(index % 40) - 20.0f, (index / 400) * 1.1f, (index / 40 % 10) * 4.0f});
        box.AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Get(PrimitiveType::Box));
        box.AddComponent<MeshRenderer>()->material().SetColor(
            glm::vec4((index % 7) / 7.0f, 0.5f, (index % 3) / 3.0f, 1.0f));
    }
    for (auto _ : state) {
        engine.RunFrame();
        glFinish();
    }
}
BENCHMARK(BM_DrawBoxesWithShadows)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's window offscreen at the default size, drawn by the OpenGL renderer with the UI
// on top, as `--screenshot` draws it. Null when there is no OpenGL 3.3 (the error says why).
std::unique_ptr<Window> PresentOffscreen(Engine& engine, std::string& error) {
    auto window = Window::Create({.size = Screen::kDefaultSize, .offscreen = true}, error);
    auto renderer = window ? GlRenderer::Create(error) : nullptr;
    if (!renderer) {
        return nullptr;
    }
    Screen::Of(engine).SetSize(window->drawableSize());
    Renderer::Install(engine, std::move(renderer));
    engine.AddModule(std::make_unique<UiModule>());
    return window;
}

// Frames, each waited for with glFinish; llvmpipe's thread count comes from LP_NUM_THREADS.
void TimeFrames(benchmark::State& state, Engine& engine) {
    for (auto _ : state) {
        engine.RunFrame();
        glFinish();
    }
}

// Level 1 mid-race with the autopilot playing, as `--screenshot` pictures it.
void BM_LevelOneFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Window> window;
    bench::MidRace race({.framesIntoTheRace = 300, .present = [&](Engine& engine) {
                             window = PresentOffscreen(engine, error);
                         }});
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    TimeFrames(state, race.engine);
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// A whole level awake from the fixed camera of `--screenshot --level 23`.
void BM_WholeLevelAwake(benchmark::State& state) {
    CapturingLogSink quiet;
    std::string error;
    std::unique_ptr<Window> window;  // outlives the engine, whose objects hold GPU resources
    Engine engine;
    window = PresentOffscreen(engine, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.random().Seed(1);
    GameAssets::Install(engine, *GameAssets::DefaultFolder());
    std::ostringstream err;
    if (!LevelPreview::Stage(engine, 23, err)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    engine.RunFrame();
    TimeFrames(state, engine);
}
BENCHMARK(BM_WholeLevelAwake)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// A level's worth of renderers switched off and on again, as a tile hides its meshes or a
// level is torn down.
void BM_DisableAndEnableRenderers(benchmark::State& state) {
    Engine engine;
    std::vector<MeshRenderer*> renderers;
    for (int index = 0; index < state.range(0); ++index) {
        renderers.push_back(engine.CreateGameObject("box").AddComponent<MeshRenderer>());
    }
    for (auto _ : state) {
        for (MeshRenderer* renderer : renderers) {
            renderer->SetEnabled(false);
        }
        for (MeshRenderer* renderer : renderers) {
            renderer->SetEnabled(true);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DisableAndEnableRenderers)->Arg(1000)->Arg(20000);

}  // namespace
}  // namespace brickfall

BENCHMARK_MAIN();
