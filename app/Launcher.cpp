#include "app/Launcher.h"

#include <cstdio>
#include <ostream>

#include "app/BuiltInScenes.h"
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
    return Run(*options, out);
}

namespace {

// Every random source from one seed, each on its own stream.
void SeedRandomSources(Engine& engine, std::uint64_t seed) {
    engine.random().Seed(seed);
    Utils::SeedRng(seed ^ 0x5eed'0001ull);
    RandomUtils::SeedRng(seed ^ 0x5eed'0002ull);
}

}  // namespace

int Launcher::Run(const LaunchOptions& options, std::ostream& out) {
    Engine engine;
    if (options.seed) {
        SeedRandomSources(engine, *options.seed);
    }
    PlatformServices::Install(engine, options.dataDir);
    BuiltInScenes::Register(engine.scenes());
    engine.scenes().LoadScene(BuiltInScenes::kBootstrap);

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
