#include "app/Launcher.h"

#include <cstdio>
#include <ostream>

#include "app/BuiltInScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"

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

int Launcher::Run(const LaunchOptions& options, std::ostream& out) {
    Engine engine;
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
