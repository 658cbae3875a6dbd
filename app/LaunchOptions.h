#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/PowerupType.h"

namespace brickfall {

// What the launcher was asked to do.
struct LaunchOptions {
    static constexpr std::int64_t kDefaultFrames = 600;
    // With --aim: the most frames to wait for the autopilot's first hold, a minute.
    static constexpr std::int64_t kAimFrameLimit = 3600;
    // A headless race stops here if it has not ended before: ten minutes at 60 frames.
    static constexpr std::int64_t kRaceFrameLimit = 36000;

    bool headless = false;
    bool help = false;
    bool checkAssets = false;
    std::optional<std::int64_t> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> seed;
    // Renders offscreen and writes the last frame there as a PNG.
    std::optional<std::filesystem::path> screenshot;
    // Prints the layout of the level with this id and exits.
    std::optional<int> dumpLevel;
    // With --screenshot: pictures the start of this level's track instead of the game.
    std::optional<int> level;
    // Headless: races to play one after another through the game's flow.
    std::optional<int> races;
    // With --screenshot: the picture is taken while the autopilot aims at the first jump.
    bool aim = false;
    // With --races: each race's line also reports bodies at NaN or out of the world, and memory.
    bool soak = false;
    // With --screenshot: the player is given this powerup as the race starts, and the picture
    // is taken while it runs.
    std::optional<PowerupType> powerup;
    int width = 720;
    int height = 1280;

    // Parses argv[1..]; on a wrong argument returns nullopt and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments,
                                              std::string& error);
    static std::string Usage();
    // Frames to run: those asked for, else the mode's own count.
    std::int64_t framesOr(std::int64_t fallback) const { return frames.value_or(fallback); }
};

}  // namespace brickfall
