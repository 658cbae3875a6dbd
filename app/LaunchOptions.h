#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brickfall {

// What the launcher was asked to do.
struct LaunchOptions {
    static constexpr std::int64_t kDefaultFrames = 600;

    bool headless = false;
    bool help = false;
    bool checkAssets = false;
    std::int64_t frames = kDefaultFrames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> seed;
    // Renders offscreen and writes the last frame there as a PNG.
    std::optional<std::filesystem::path> screenshot;
    // Prints the layout of the level with this id and exits.
    std::optional<int> dumpLevel;
    // With --screenshot: pictures the start of this level's track instead of the game.
    std::optional<int> level;
    int width = 720;
    int height = 1280;

    // Parses argv[1..]; on a wrong argument returns nullopt and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments,
                                              std::string& error);
    static std::string Usage();
};

}  // namespace brickfall
