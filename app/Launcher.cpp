#include "app/Launcher.h"

#include <cstdio>
#include <ostream>

#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/Utils.h"

namespace brickfall {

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
    return options->checkAssets ? CheckAssets(*assets, out, err) : Run(*options, *assets, out, err);
}

int Launcher::CheckAssets(const std::filesystem::path& assets, std::ostream& out,
                          std::ostream& err) {
    Engine engine;
    GameAssets::RegisterTypes(engine);
    const std::vector<std::string> problems = AssetDatabase::Install(engine, assets).CheckAll();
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

// Every random source from one seed, each on its own stream.
void SeedRandomSources(Engine& engine, std::uint64_t seed) {
    engine.random().Seed(seed);
    Utils::SeedRng(seed ^ 0x5eed'0001ull);
    RandomUtils::SeedRng(seed ^ 0x5eed'0002ull);
}

}  // namespace

int Launcher::Run(const LaunchOptions& options, const std::filesystem::path& assets,
                  std::ostream& out, std::ostream& err) {
    Engine engine;
    if (options.seed) {
        SeedRandomSources(engine, *options.seed);
    }
    PlatformServices::Install(engine, options.dataDir);
    GameAssets::Install(engine, assets);
    if (!engine.scenes().LoadScene(GameAssets::kBootstrapScene)) {
        err << "brickfall: " << assets.string() << " has no scenes/bootstrap.json\n";
        return kAssetsError;
    }

    // No window yet: every run is headless.
    HeadlessDriver driver(engine);
    driver.RunFrames(options.frames);

    char line[128];
    std::snprintf(line, sizeof line, "frames %lld, game time %.3f s",
                  static_cast<long long>(engine.time().frameCount()), engine.time().time());
    out << line << std::endl;
    return 0;
}

}  // namespace brickfall
