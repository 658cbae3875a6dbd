/*
 * Turns the command line into a LaunchOptions, or into one error text for the first thing wrong.
 * Parse handles the plain flags itself and passes each option that takes a value to ApplyValue,
 * which converts the text and stores it in its field. Only when all arguments are read does Parse
 * check which options may go together, so their order on the command line doesn't matter. A
 * repeated option keeps its last value. Usage is the help text, kept by hand beside the parser.
 */
#include "app/LaunchOptions.h"

#include <charconv>

namespace brickfall {
namespace {

// The whole text has to be the number: "12x", " 12", "+12" and an empty text give nothing, as does
// a value too large for the type. A minus sign is refused for unsigned types, so a seed can't be
// negative.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    if (status != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920, while "1x2x3" fails because "2x3" is
// no number. The options change only when both sides are valid and positive.
bool ApplySize(LaunchOptions& options, const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const auto width = ParseNumber<int>(text.substr(0, cross));
    const auto height = ParseNumber<int>(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return false;
    }
    options.width = *width;
    options.height = *height;
    return true;
}

// One of the five powerups, by its name.
std::optional<PowerupType> ParsePowerup(const std::string& text) {
    for (const auto& [type, name] : EnumNames<PowerupType>::entries) {
        // NONE has an entry in the table but can't be asked for. Names must match exactly,
        // including their case.
        if (type != PowerupType::NONE && name == text) {
            return type;
        }
    }
    return std::nullopt;
}

// Returns false when the text doesn't fit the option. The field may already be overwritten by
// then, which does no harm because Parse drops the whole result.
bool ApplyValue(LaunchOptions& options, const std::string& option, const std::string& text) {
    if (option == "--powerup") {
        options.powerup = ParsePowerup(text);
        return options.powerup.has_value();
    }
    if (option == "--size") {
        return ApplySize(options, text);
    }
    if (option == "--screenshot") {
        options.screenshot = text;
        return !text.empty();
    }
    if (option == "--frames") {
        const auto frames = ParseNumber<std::int64_t>(text);
        options.frames = frames;
        // Zero is allowed here, since a headless run may ask for it; Parse refuses it later for a
        // screenshot.
        return frames && *frames >= 0;
    }
    if (option == "--dump-level" || option == "--level") {
        // Both options take a level id and differ only in the field they fill. Any whole number
        // passes; whether such a level exists is not checked here.
        auto& id = option == "--level" ? options.level : options.dumpLevel;
        id = ParseNumber<int>(text);
        return id.has_value();
    }
    if (option == "--races") {
        options.races = ParseNumber<int>(text);
        return options.races && *options.races > 0;
    }
    if (option == "--seed") {
        options.seed = ParseNumber<std::uint64_t>(text);
        return options.seed.has_value();
    }
    (option == "--assets" ? options.assetsDir : options.dataDir) = text;
    return !text.empty();
}

}  // namespace

// The defaults are typed into the text: 600, 3600, 36000 and 720x1280 have to be changed together
// with the constants and initial values in LaunchOptions. Parse has no case for --validate-levels,
// as Launcher::Main looks for the validator's flag before calling it.
std::string LaunchOptions::Usage() {
    return "usage: brickfall [--headless [--races N [--soak]] | --screenshot FILE\n"
           "                 [--aim | --powerup T]] [--frames N] [--size WxH]\n"
           "                 [--data-dir DIR] [--assets DIR] [--seed S]\n"
           "       brickfall --screenshot FILE --level ID [--size WxH] [--frames N]\n"
           "                 [--data-dir DIR] [--assets DIR] [--seed S]\n"
           "       brickfall --dump-level ID [--assets DIR] [--seed S]\n"
           "       brickfall --check-assets [--assets DIR]\n"
           "       brickfall --validate-levels [--assets DIR] [--seed S] [--races N]\n"
           "  --headless      play one race without a window, with a fixed frame time and the\n"
           "                  autopilot, and print its result; exit 1 at once, with the\n"
           "                  first error, if the designer data or progress can't start one\n"
           "  --races N       with --headless: play N races in a row through the menu, the\n"
           "                  race and the end screen, one line each, then a summary; exit 3\n"
           "                  if one does not end within --frames (default 36000 each)\n"
           "  --soak          with --races: end each race's line with the rigid bodies, those\n"
           "                  at NaN or out of the world, and the memory in use\n"
           "  --screenshot F  render offscreen with the autopilot playing, write the last\n"
           "                  frame to F as a PNG\n"
           "  --aim           with --screenshot: take it while the player aims at the first\n"
           "                  jump, the predicted flight drawn (--frames: the most to wait,\n"
           "                  default 3600; no picture and exit 1 if it did not start)\n"
           "  --powerup T     with --screenshot: give the player the powerup T (ROLL, JETPACK,\n"
           "                  BOULDER, FREEZE, HIT_BAR) as the race starts and take it while\n"
           "                  the powerup runs (a JETPACK: in its jump)\n"
           "  --frames N      frames to run offscreen (default 600, at least 1) or, at most,\n"
           "                  headless once the first level is laid (default: until the\n"
           "                  race ends, at most 36000)\n"
           "  --size WxH      window or picture size in pixels (default 720x1280)\n"
           "  --data-dir DIR  folder for progress and preferences, used by one game at a\n"
           "                  time (default $XDG_DATA_HOME/brickfall); exit 4 if in use\n"
           "  --assets DIR    the designer data (default: the installed or source assets/)\n"
           "  --seed S        seed of every random source, for a repeatable run\n"
           "  --level ID      with --screenshot: picture the start of level ID's track\n"
           "  --dump-level ID print what level ID's track is made of, one line each\n"
           "  --check-assets  load every asset file, report every problem, exit 1 if any\n"
           "  --validate-levels lay and race every level, naming each one that fails\n";
}

// The error is set only on failure. Help gets no shortcut: --help followed by an unknown argument
// is still an error.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments,
                                                  std::string& error) {
    LaunchOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--aim") {
            options.aim = true;
            continue;
        }
        if (argument == "--soak") {
            options.soak = true;
            continue;
        }
        if (argument == "--check-assets") {
            options.checkAssets = true;
            continue;
        }
        // An option that takes a value must be listed here and have its own case in ApplyValue;
        // listed here alone, its text would end up as the data folder.
        if (argument != "--frames" && argument != "--data-dir" && argument != "--assets" &&
            argument != "--seed" && argument != "--screenshot" && argument != "--size" &&
            argument != "--dump-level" && argument != "--level" && argument != "--races" &&
            argument != "--powerup") {
            error = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
        if (index + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        // Steps over the value so the loop doesn't read it as an option. Whatever follows is taken
        // as it is: "--assets --help" names a folder called --help.
        const std::string& text = arguments[++index];
        if (!ApplyValue(options, argument, text)) {
            error = argument + " can't take '" + text + "'";
            return std::nullopt;
        }
    }
    if (options.headless && options.screenshot) {
        error = "--headless and --screenshot are alternatives: headless draws nothing";
        return std::nullopt;
    }
    // An unset frame count doesn't equal 0, so leaving out --frames passes and the default applies
    // later.
    if (options.screenshot && options.frames == 0) {
        error = "--screenshot needs --frames of 1 or more: the picture is the last frame";
        return std::nullopt;
    }
    // With --level the launcher stages a still track and adds no autopilot, so nobody would ever
    // aim.
    if (options.aim && (!options.screenshot || options.level)) {
        error = "--aim needs --screenshot of the game, without --level";
        return std::nullopt;
    }
    // Only --races is asked for here; --soak with --races but without --headless is caught by the
    // --races check below.
    if (options.soak && !options.races) {
        error = "--soak needs --headless --races N";
        return std::nullopt;
    }
    // The powerup goes to the player in a running race, which a level preview doesn't have. Aiming
    // and a powerup each choose their own moment for the one picture, so they exclude each other.
    if (options.powerup && (!options.screenshot || options.level || options.aim)) {
        error = "--powerup needs --screenshot of the game, without --level or --aim";
        return std::nullopt;
    }
    if (options.races && !options.headless) {
        error = "--races needs --headless";
        return std::nullopt;
    }
    // The id is used only for staging a picture; --dump-level has a field of its own and needs no
    // screenshot.
    if (options.level && !options.screenshot) {
        error = "--level needs --screenshot";
        return std::nullopt;
    }
    return options;
}

}  // namespace brickfall
