#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace brickfall {

class Engine;
class Window;

// Starts the game from command-line arguments and returns the process exit status.
class Launcher {
public:
    static constexpr int kUsageError = 2;
    static constexpr int kAssetsError = 1;
    // A race of --races that did not end within its frame limit.
    static constexpr int kRaceTimeout = 3;

    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static int Run(const LaunchOptions& options, const std::filesystem::path& assets,
                   std::ostream& out, std::ostream& err);
    // With --seed, seeds every random source of the engine from it.
    static void SeedRandomSources(Engine& engine, const LaunchOptions& options);
    // Loads every asset file; prints each problem to `err`.
    static int CheckAssets(const std::filesystem::path& assets, std::ostream& out,
                           std::ostream& err);

private:
    // Windowed or offscreen; false (after a message on `err`) when no window can be had.
    static bool RunInWindow(Engine& engine, Window& window, const LaunchOptions& options,
                            std::ostream& err);
};

}  // namespace brickfall
