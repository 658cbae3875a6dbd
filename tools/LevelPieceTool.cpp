/*
 * Runs one design-time command on a live copy of a level-piece template and prints a report of the
 * result. Parse turns the arguments into Options, and the Commands table says which
 * LevelPieceEditor method to call, whether it needs a zone and whether the file may change. Main
 * prepares the copy's settings and zone before the call. For a command that rewrites, Prune then
 * carries the removals over to the template's JSON, which is saved if it differs.
 */
#include "tools/LevelPieceTool.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "app/GameAssets.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/TrackReport.h"

namespace brickfall {
namespace {

// What Main has to know about a command besides its name. A new command needs only a row in the
// table, as the checks and messages are driven by it.
struct Command {
    void (LevelPieceEditor::*run)();
    // Resets change the stored template; layouts only show what they place.
    bool rewrites;
    // Main stops before running such a command if the piece has no debug zone.
    bool needsZone;
};

// Built on the first call and kept. The map is sorted by name, so the list in the error message is
// alphabetical and not in the order of the rows.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"place-all", {&LevelPieceEditor::PlaceAll, false, true}},
        {"place-obstacles", {&LevelPieceEditor::PlaceObstacles, false, false}},
        {"adjust-heights", {&LevelPieceEditor::AdjustObstacleHeight, false, false}},
        {"place-current", {&LevelPieceEditor::PlaceAllWithCurrentConfiguration, false, true}},
        {"reset-all", {&LevelPieceEditor::ResetAll, true, false}},
        {"reset-environment", {&LevelPieceEditor::ResetEnvironment, true, false}},
        {"reset-chunks", {&LevelPieceEditor::ResetChunks, true, false}},
        {"prepare-for-release", {&LevelPieceEditor::PrepareForRelease, true, false}},
    };
    return commands;
}

// The match is exact, including case: "CITY" is found where "city" gives no value.
std::optional<ZoningType> ZoneNamed(const std::string& name) {
    for (const auto& [member, memberName] : EnumNames<ZoningType>::entries) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

// Starts with a space so it can be appended straight to a message: the names a and b give " (one
// of a, b)".
template <class Names>
std::string OneOf(const Names& names) {
    std::string list;
    for (const auto& name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return " (one of " + list + ")";
}

std::string ZoneNames() {
    std::vector<std::string> names;
    for (const auto& [member, memberName] : EnumNames<ZoningType>::entries) {
        names.emplace_back(memberName);
    }
    return OneOf(names);
}

std::string CommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands()) {
        names.push_back(name);
    }
    return OneOf(names);
}

// The first three come from fixed positions. An empty zone leaves the piece's own debug zone in
// force, and an empty seed leaves the engine's random sources as they are.
struct Options {
    std::string assets;
    std::string templatePath;
    std::string command;
    std::optional<ZoningType> zone;
    std::optional<std::uint64_t> seed;
};

// Empty `error` with no options: only the usage is wrong.
std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.size() < 3 || arguments[0].empty() || arguments[1].empty()) {
        return std::nullopt;
    }
    Options options{arguments[0], arguments[1], arguments[2], std::nullopt, std::nullopt};
    // Checked here so that Main can use at(), which throws for a missing name, without a test of
    // its own.
    if (!Commands().contains(options.command)) {
        error = "unknown command '" + options.command + "'" + CommandNames();
        return std::nullopt;
    }
    // Flags and values come in pairs, hence the step of two. When a flag is repeated, the last
    // value wins.
    for (std::size_t at = 3; at < arguments.size(); at += 2) {
        const std::string& flag = arguments[at];
        // Two mistakes share this branch: a final "--zone" without a value gives "needs a value",
        // while "--speed 3" gives "unknown argument".
        if ((flag != "--zone" && flag != "--seed") || at + 1 >= arguments.size()) {
            error = flag == "--zone" || flag == "--seed" ? flag + " needs a value"
                                                         : "unknown argument '" + flag + "'";
            return std::nullopt;
        }
        const std::string& value = arguments[at + 1];
        if (flag == "--zone") {
            options.zone = ZoneNamed(value);
            if (!options.zone) {
                error = "unknown zone '" + value + "'" + ZoneNames();
                return std::nullopt;
            }
            continue;
        }
        std::uint64_t seed = 0;
        const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // The whole text has to be a number that fits 64 bits. "12x" stops before its end, "-1"
        // has no digits where an unsigned number starts, and 18446744073709551616 is one too
        // large, so all three are refused.
        if (status != std::errc() || end != value.data() + value.size() || value.empty()) {
            error = "--seed can't take '" + value + "'";
            return std::nullopt;
        }
        options.seed = seed;
    }
    return options;
}

}  // namespace

std::string LevelPieceTool::Usage() {
    return "usage: level_piece ASSETS_DIR TEMPLATE COMMAND [--zone ZONE] [--seed S]\n"
           "  runs a design-time command on the level-piece template TEMPLATE, an asset path\n"
           "  in ASSETS_DIR (templates/pieces/...):\n"
           "    place-all, place-obstacles, adjust-heights, place-current: lay the piece out\n"
           "      and print what was placed\n"
           "    reset-all, reset-environment, reset-chunks, prepare-for-release: remove the\n"
           "      tiles and/or chunks from the template's file\n"
           "      (a template with nothing to remove is left as it is)\n"
           "  --zone ZONE  the zone to take tiles from (CITY, DESERT, ...; default: the\n"
           "               piece's debug zone)\n"
           "  --seed S     seeds the obstacle placement, so a layout is repeatable\n";
}

int LevelPieceTool::Main(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err) {
    std::string error;
    const std::optional<Options> options = Parse(arguments, error);
    if (!options) {
        // The usage is printed for each parse failure, with the specific message in front when
        // there is one.
        err << (error.empty() ? "" : "level_piece: " + error + "\n") << Usage();
        return kUsageError;
    }
    const std::string& templatePath = options->templatePath;
    const Command& command = Commands().at(options->command);
    const std::optional<ZoningType>& zone = options->zone;
    Engine engine;
    if (options->seed) {
        // Has to come before the command runs, or the placement would already have drawn unseeded
        // numbers.
        engine.randomSources().Seed(*options->seed);
    }
    AssetDatabase& database = GameAssets::Open(engine, options->assets);
    const GameObject* original = database.LoadTemplate(templatePath);
    if (!original) {
        err << "level_piece: can't load the template '" << templatePath << "'\n";
        return kFailed;
    }
    GameObject& copy = Instantiator::Instantiate(*original);
    auto* piece = copy.GetComponent<LevelPieceEditor>();
    // The order matters: the component is tested before anything uses piece. Two children are the
    // least that can serve as the tile and chunk containers.
    if (!piece || copy.transform().childCount() < 2) {
        err << "level_piece: '" << templatePath
            << "' has no LevelPieceEditor with a tile and a chunk container on its root\n";
        return kFailed;
    }
    // Settings stored on the piece take precedence; the shared asset is loaded only for a piece
    // without any.
    if (!piece->hasZoningSettings()) {
        piece->SetZoningSettings(AssetRef<ZoningSettingsBase>(
            kZoningSettings, database.LoadAsset<ZoningSettingsBase>(kZoningSettings)));
    }
    // Set before the DebugZone check below, so --zone can supply the zone that a template lacks.
    if (zone) {
        piece->SetDebugZoningType(*zone);
    }
    // The piece says which zone is missing.
    if (command.needsZone && !piece->DebugZone()) {
        return kFailed;
    }
    (piece->*command.run)();
    // The report describes the live copy after the command, and is printed before it is known
    // whether the file changes.
    TrackReport::WritePiece(*piece, out);
    if (!command.rewrites) {
        return 0;
    }
    const std::filesystem::path file = database.root() / (templatePath + ".json");
    const nlohmann::ordered_json stored = nlohmann::ordered_json::parse(std::ifstream(file));
    // Pruning works on a second copy, so that the stored content remains for the comparison.
    nlohmann::ordered_json content = stored;
    // No engine step runs between the command and this call, so only removals that already show in
    // the live tree reach the file.
    Prune(copy.transform(), content);
    // The file keeps its own layout unless something really goes.
    if (content == stored) {
        out << "unchanged " << file.string() << "\n";
        return 0;
    }
    std::ofstream(file) << content.dump(2) << "\n";
    out << "wrote " << file.string() << "\n";
    return 0;
}

// Walks the live tree and the JSON side by side and drops the children of each node whose live
// object has none left. After a chunk container is emptied, its node loses "children" while the
// tile container's node stays as it was. A node marked "instance" is left alone.
void LevelPieceTool::Prune(const Transform& live, nlohmann::ordered_json& node) {
    if (!node.contains("children") || node.contains("instance")) {
        return;
    }
    // Children are dropped all together or not at all, so a command has to empty a container
    // completely for the file to follow.
    if (live.childCount() == 0) {
        node.erase("children");
        return;
    }
    nlohmann::ordered_json& children = node["children"];
    // Live children and nodes are matched by index, so those that remain must keep the file's
    // order. The smaller count ends the loop, which keeps both lookups in range.
    for (int index = 0; index < live.childCount() && index < static_cast<int>(children.size());
         ++index) {
        Prune(*live.GetChild(index), children[static_cast<std::size_t>(index)]);
    }
}

}  // namespace brickfall
