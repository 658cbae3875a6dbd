#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace brickfall {

class Engine;
class Window;
class WindowDriver;

// Starts the game from command-line arguments and returns the process exit status.
class Launcher {
public:
    static constexpr int kUsageError = 2;
    static constexpr int kAssetsError = 1;
    // A race of --races that did not end within its frame limit.
    static constexpr int kRaceTimeout = 3;
    // Another running game holds the data folder.
    static constexpr int kDataFolderInUse = 4;
    // The most frames the boot may take to lay the first level.
    static constexpr std::int64_t kStartFrameLimit = 600;

    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static int Run(const LaunchOptions& options, const std::filesystem::path& assets,
                   std::ostream& out, std::ostream& err);
    // With --seed, seeds every random source of the engine from it.
    static void SeedRandomSources(Engine& engine, const LaunchOptions& options);
    // The boot has laid the first level: a race can start.
    static bool HasLaidALevel(Engine& engine);
    // Loads every asset file; prints each problem to `err`.
    static int CheckAssets(const std::filesystem::path& assets, std::ostream& out,
                           std::ostream& err);

private:
    // Headless: runs the boot until the first level is laid; false, after the first error
    // the boot logged, when no race can start.
    static bool StartsARace(Engine& engine, std::ostream& err);
    // Windowed: runs the boot until the first level and its menu are drawn, then loads the
    // rest of the game's content behind the menu (a second's pause on a desktop).
    static void LoadWhileTheMenuShows(WindowDriver& driver, Engine& engine);
    // Windowed or offscreen; false (after a message on `err`) when no window can be had.
    static bool RunInWindow(Engine& engine, Window& window, const LaunchOptions& options,
                            std::ostream& err);
};

}  // namespace brickfall
