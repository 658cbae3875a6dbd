#include "app/Launcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/Autopilot.h"
#include "app/GameAssets.h"
#include "app/LevelPreview.h"
#include "app/LevelValidator.h"
#include "app/RaceSeries.h"
#include "characters/OldPlayerController.h"
#include "characters/OnFireMeter.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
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
#include "framework/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "presentation/debug/DebugOptions.h"
#include "sdk/TamselkitSdk.h"

namespace brickfall {

void Launcher::SeedRandomSources(Engine& engine, const LaunchOptions& options) {
    if (options.seed) {
        engine.randomSources().Seed(*options.seed);
    }
}

int Launcher::Main(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    if (std::find(arguments.begin(), arguments.end(), LevelValidator::kFlag) != arguments.end()) {
        return LevelValidator::Main(arguments, out, err);
    }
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
        SeedRandomSources(engine, *options);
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

// Long enough into a hold for the aim to tilt and the predicted flight to be drawn.
constexpr std::int64_t kAimFramesBeforeShot = 20;

float FinishZ(const Engine& engine) {
    const auto* manager = engine.FindObjectOfType<GameManager>();
    const Chunk* finish = manager ? manager->finishLine() : nullptr;
    return finish ? finish->transform().position().z : 0.0f;
}

// Over once the player has crossed the finish line (or the race ended it otherwise).
bool RaceIsOver(const Engine& engine) {
    const auto* player = engine.FindObjectOfType<OldPlayerController>();
    const float finishZ = FinishZ(engine);
    return player &&
           (player->IsInEnd() || (finishZ > 0.0f && player->transform().position().z >= finishZ));
}

// One line: how far the player got, what the autopilot did, and how long it took.
std::string RaceResult(Engine& engine, const Autopilot& pilot) {
    const auto* progress = ServiceLocator::GetSystem<PlayerDataSystem>(engine);
    const auto* player = engine.FindObjectOfType<OldPlayerController>();
    const OnFireMeter* meter = player ? player->onFireMeter() : nullptr;
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %d: %s at z %.1f of %.1f, %d leaps, %d knock-downs, on fire %d; "
                  "frames %lld, game time %.3f s",
                  progress ? progress->PlayerDataBase().Level : 0,
                  RaceIsOver(engine) ? "finished" : "not finished",
                  player ? player->transform().position().z : 0.0f, FinishZ(engine), pilot.leaps(),
                  pilot.knockDowns(), meter ? meter->onFireIndex() : 0,
                  static_cast<long long>(engine.time().frameCount()), engine.time().time());
    return line;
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
    // Offscreen nobody plays: the autopilot does, through the same input.
    Autopilot* pilot = window.offscreen() && !options.level
                           ? &input->AddSource(std::make_unique<Autopilot>())
                           : nullptr;
    engine.AddModule(std::move(input));
    Renderer& installed = Renderer::Install(engine, std::move(renderer));
    engine.AddModule(std::make_unique<UiModule>());
    DebugPanel::Install(engine);
    DebugOptions::ShowOnDebugPanel(engine);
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
    WindowDriver driver(engine, window, events, Engine::kDefaultFrameTime);
    const std::int64_t frames = options.framesOr(LaunchOptions::kDefaultFrames);
    if (options.aim && pilot) {
        for (std::int64_t frame = 1; frame < frames && pilot->aimingFrames() < kAimFramesBeforeShot;
             ++frame) {
            driver.Run(1);
        }
    } else {
        driver.Run(frames - 1);
    }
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
    SeedRandomSources(engine, options);
    PlatformServices::Install(engine, options.dataDir);
    // The publisher's local stand-in serves the game's rewarded videos, windowed or not.
    TamselkitSdk::Install(engine);
    // Nobody listens to a headless run or a screenshot: their mixer runs on the game's clock.
    Audio::Install(engine, window && !window->offscreen());
    GameAssets::Install(engine, assets);
    if (!options.level && !engine.scenes().IsRegistered(GameAssets::kBootstrapScene)) {
        err << "brickfall: " << assets.string() << " has no scenes/bootstrap.json\n";
        return kAssetsError;
    }
    if (window) {
        return RunInWindow(engine, *window, options, err) ? 0 : 1;
    }
    auto input = std::make_unique<InputModule>();
    const Autopilot& pilot = input->AddSource(std::make_unique<Autopilot>());
    engine.AddModule(std::move(input));
    Renderer::Install(engine, std::make_unique<NullRenderer>());
    engine.scenes().LoadScene(GameAssets::kBootstrapScene);
    if (options.races) {
        const std::int64_t limit = options.framesOr(LaunchOptions::kRaceFrameLimit);
        return RaceSeries(engine, pilot, limit).Run(*options.races, out) ? 0 : kRaceTimeout;
    }
    HeadlessDriver(engine).RunUntil([&] { return RaceIsOver(engine); },
                                    options.framesOr(LaunchOptions::kRaceFrameLimit));
    out << RaceResult(engine, pilot) << std::endl;
    return 0;
}

}  // namespace brickfall
