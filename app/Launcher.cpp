#include "app/Launcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/Autopilot.h"
#include "app/ContentPreload.h"
#include "app/GameAssets.h"
#include "app/HeadlessRig.h"
#include "app/LevelPreview.h"
#include "app/LevelValidator.h"
#include "app/RaceSeries.h"
#include "app/SceneLookup.h"
#include "characters/OldPlayerController.h"
#include "characters/OnFireMeter.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/InputModule.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/SdlEventSource.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowDriver.h"
#include "engine/render/GlRenderer.h"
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
    // Files the game starts from: without them every other file is of no use.
    const std::filesystem::path bootstrap = assets / "scenes" / "bootstrap.json";
    if (!std::filesystem::is_regular_file(bootstrap)) {
        problems.insert(problems.begin(),
                        bootstrap.string() + ": no such file; the game starts from this scene");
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
// Long enough into a powerup for its look to have grown and its objects to have moved off. A
// ROLL waits until the player has rolled through the level's number standing at the start; a
// JETPACK is shown early in its flight, before it breaks through the building ahead.
std::int64_t PowerupFramesBeforeShot(PowerupType type) {
    switch (type) {
        case PowerupType::ROLL:
            return 66;
        case PowerupType::JETPACK:
            return 3;
        default:
            return 40;
    }
}

// Runs until the race has started, gives the player the powerup and runs on while it shows
// (counted for a JETPACK from the jump it makes).
void RunIntoPowerup(WindowDriver& driver, Engine& engine, PowerupType type, std::int64_t frames) {
    std::int64_t frame = 1;
    const auto player = [&engine] { return engine.FindObjectOfType<OldPlayerController>(); };
    for (; frame < frames && !(player() && player()->IsRolling()); ++frame) {
        driver.Run(1);
    }
    if (!player()) {
        return;
    }
    player()->OnPowerupPicked(type);
    const auto running = [&] {
        return type != PowerupType::JETPACK || (player() && player()->IsJumpingWithJetpack());
    };
    for (; frame < frames && !running(); ++frame) {
        driver.Run(1);
    }
    const std::int64_t showFrames = PowerupFramesBeforeShot(type);
    for (std::int64_t shown = 0; frame < frames && shown < showFrames; ++frame, ++shown) {
        driver.Run(1);
    }
}

float FinishZ(const GameManager* manager) {
    const Chunk* finish = manager ? manager->finishLine() : nullptr;
    return finish ? finish->transform().position().z : 0.0f;
}

// Over once the player has crossed the finish line (or the race ended it otherwise).
bool RaceIsOver(const OldPlayerController* player, const GameManager* manager) {
    const float finishZ = FinishZ(manager);
    return player &&
           (player->IsInEnd() || (finishZ > 0.0f && player->transform().position().z >= finishZ));
}

// One line: how far the player got, what the autopilot did, and how long it took.
std::string RaceResult(Engine& engine, const Autopilot& pilot) {
    const auto* progress = ServiceLocator::GetSystem<PlayerDataSystem>(engine);
    const auto* player = engine.FindObjectOfType<OldPlayerController>();
    const auto* manager = engine.FindObjectOfType<GameManager>();
    const OnFireMeter* meter = player ? player->onFireMeter() : nullptr;
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %d: %s at z %.1f of %.1f, %d leaps, %d knock-downs, on fire %d; "
                  "frames %lld, game time %.3f s",
                  progress ? progress->PlayerDataBase().Level : 0,
                  RaceIsOver(player, manager) ? "finished" : "not finished",
                  player ? player->transform().position().z : 0.0f, FinishZ(manager), pilot.leaps(),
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
        WindowDriver driver(engine, window, events);
        LoadWhileTheMenuShows(driver, engine);
        driver.Run(-1);
        return true;
    }
    // A fixed frame time, so the same run draws the same picture.
    WindowDriver driver(engine, window, events, Engine::kDefaultFrameTime);
    const std::int64_t frames =
        options.framesOr(options.aim || options.powerup ? LaunchOptions::kAimFrameLimit
                                                        : LaunchOptions::kDefaultFrames);
    if (options.powerup) {
        RunIntoPowerup(driver, engine, *options.powerup, frames);
    } else if (options.aim && pilot) {
        for (std::int64_t frame = 1; frame < frames && pilot->aimingFrames() < kAimFramesBeforeShot;
             ++frame) {
            driver.Run(1);
        }
        if (pilot->aimingFrames() < kAimFramesBeforeShot) {
            err << "brickfall: the autopilot was not aiming within " << frames
                << " frames; no picture written (raise --frames)\n";
            return false;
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

bool Launcher::HasLaidALevel(Engine& engine) {
    const auto* manager = engine.FindObjectOfType<GameManager>();
    return manager && manager->level();
}

void Launcher::LoadWhileTheMenuShows(WindowDriver& driver, Engine& engine) {
    for (std::int64_t frame = 0; frame < kStartFrameLimit && !HasLaidALevel(engine); ++frame) {
        if (driver.Run(1) == 0) {
            return;  // the window was closed
        }
    }
    // The first level and its menu are on the screen: the rest loads behind them, as the
    // headless launch does before its first race.
    if (HasLaidALevel(engine)) {
        driver.Run(1);
        ContentPreload::LoadAll(engine);
    }
}

bool Launcher::StartsARace(Engine& engine, std::ostream& err) {
    std::vector<std::string> errors;
    {
        CapturingLogSink boot(false);
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
        HeadlessDriver(engine).RunUntil([&] { return HasLaidALevel(engine); }, kStartFrameLimit);
        errors = boot.Texts(LogLevel::Error);
    }
    if (HasLaidALevel(engine)) {
        // The loading step: the pools take every level's content and the audio every zone's
        // music before the first race.
        ContentPreload::LoadAll(engine);
        return true;
    }
    err << "brickfall: no race can start"
        << (errors.empty() ? std::string(" (no level was laid)") : ": " + errors.front()) << "\n";
    return false;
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
    // Held before anything reads the folder, and until the engine is gone.
    const DataFolder folder = options.dataDir ? DataFolder(*options.dataDir) : DataFolder();
    std::string lockError;
    const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Acquire(folder.Path(), lockError);
    if (!lock) {
        err << "brickfall: " << lockError << "\n";
        return kDataFolderInUse;
    }
    Engine engine;
    SeedRandomSources(engine, options);
    PlatformServices::Install(engine, folder.Path());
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
    const Autopilot& pilot = HeadlessRig::Install(engine);
    if (!StartsARace(engine, err)) {
        return kAssetsError;
    }
    if (options.races) {
        const std::int64_t limit = options.framesOr(LaunchOptions::kRaceFrameLimit);
        RaceSeries series(engine, pilot, limit);
        series.SetSoakReport(options.soak);
        return series.Run(*options.races, out) ? 0 : kRaceTimeout;
    }
    // Asked every frame: the lookups walk the scene only when its structure changed.
    SceneLookup<OldPlayerController> players;
    SceneLookup<GameManager> managers;
    HeadlessDriver(engine).RunUntil(
        [&] { return RaceIsOver(players.First(engine), managers.First(engine)); },
        options.framesOr(LaunchOptions::kRaceFrameLimit));
    out << RaceResult(engine, pilot) << std::endl;
    return 0;
}

}  // namespace brickfall
