#include "app/Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/GameAssets.h"
#include "app/LevelPreview.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowDriver.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/UiModule.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/Utils.h"

namespace brickfall {
namespace {

// Every random source from one seed, each on its own stream.
void SeedRandomSources(Engine& engine, std::uint64_t seed) {
    engine.random().Seed(seed);
    Utils::SeedRng(seed ^ 0x5eed'0001ull);
    RandomUtils::SeedRng(seed ^ 0x5eed'0002ull);
}

}  // namespace

int Launcher::Main(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    std::string error;
    const std::optional<LaunchOptions> options = LaunchOptions::Parse(arguments, error);
    if (!options) {
        err << "brickfall: " << error << "\n" << LaunchOptions::Usage();
        return kUsageError;
    }
    if (options->help) {
        out << LaunchOptions::Usage();
        return 0;
    }
    const std::optional<std::filesystem::path> assets =
        options->assetsDir ? options->assetsDir : GameAssets::DefaultFolder();
    if (!assets || !std::filesystem::is_directory(*assets)) {
        err << "brickfall: no assets folder "
            << (assets ? "at " + assets->string() : std::string("found; pass --assets DIR"))
            << "\n";
        return kAssetsError;
    }
    if (options->dumpLevel) {
        Engine engine;
        if (options->seed) {
            SeedRandomSources(engine, *options->seed);
        }
        return LevelPreview::Dump(engine, *assets, *options->dumpLevel, out, err);
    }
    return options->checkAssets ? CheckAssets(*assets, out, err) : Run(*options, *assets, out, err);
}

int Launcher::CheckAssets(const std::filesystem::path& assets, std::ostream& out,
                          std::ostream& err) {
    Engine engine;
    std::vector<std::string> problems;
    {
        // Every problem comes back from CheckAll; the log would only say them twice.
        CapturingLogSink muted;
        problems = GameAssets::Open(engine, assets).CheckAll();
    }
    for (const std::string& problem : problems) {
        err << problem << "\n";
    }
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << assets.string() << "\n";
        return kAssetsError;
    }
    out << "assets ok: " << assets.string() << "\n";
    return 0;
}

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool Launcher::RunInWindow(Engine& engine, Window& window, const LaunchOptions& options,
                           std::ostream& err) {
    std::string error;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error);
    if (!renderer) {
        err << "brickfall: " << error << "\n";
        return false;
    }
    auto input = std::make_unique<InputModule>();
    SdlEventSource& events = input->AddSource(std::make_unique<SdlEventSource>(window));
    engine.AddModule(std::move(input));
    Renderer& installed = Renderer::Install(engine, std::move(renderer));
    engine.AddModule(std::make_unique<UiModule>());
    DebugPanel::Install(engine);
    if (!options.level) {
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
    } else if (!LevelPreview::Stage(engine, *options.level, err)) {
        return false;
    }
    if (!window.offscreen()) {
        WindowDriver(engine, window, events).Run(-1);
        return true;
    }
    // A fixed frame time, so the same run draws the same picture.
    WindowDriver(engine, window, events, Engine::kDefaultFrameTime).Run(options.frames - 1);
    engine.RunFrame();
    if (!PngWriter::Write(*options.screenshot, installed.ReadPixels(), error)) {
        err << "brickfall: " << error << "\n";
        return false;
    }
    return true;
}

int Launcher::Run(const LaunchOptions& options, const std::filesystem::path& assets,
                  std::ostream& out, std::ostream& err) {
    // The window outlives the engine, whose objects hold GPU resources.
    std::unique_ptr<Window> window;
    if (options.screenshot || (!options.headless && HasDisplay())) {
        std::string error;
        window = Window::Create(
            {.size = {options.width, options.height}, .offscreen = options.screenshot.has_value()},
            error);
        if (!window) {
            err << "brickfall: " << error << "\n";
            return 1;
        }
    }
    Engine engine;
    if (options.seed) {
        SeedRandomSources(engine, *options.seed);
    }
    PlatformServices::Install(engine, options.dataDir);
    GameAssets::Install(engine, assets);
    if (!options.level && !engine.scenes().IsRegistered(GameAssets::kBootstrapScene)) {
        err << "brickfall: " << assets.string() << " has no scenes/bootstrap.json\n";
        return kAssetsError;
    }
    if (window) {
        return RunInWindow(engine, *window, options, err) ? 0 : 1;
    }
    Renderer::Install(engine, std::make_unique<NullRenderer>());
    engine.scenes().LoadScene(GameAssets::kBootstrapScene);
    HeadlessDriver driver(engine);
    driver.RunFrames(options.frames);

    char line[128];
    std::snprintf(line, sizeof line, "frames %lld, game time %.3f s",
                  static_cast<long long>(engine.time().frameCount()), engine.time().time());
    out << line << std::endl;
    return 0;
}

}  // namespace brickfall
