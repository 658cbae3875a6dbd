#include "tools/LevelPieceTool.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

#include "app/GameAssets.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/TrackReport.h"

namespace brickfall {
namespace {

struct Command {
    void (LevelPieceEditor::*run)();
    // Resets change the stored template; layouts only show what they place.
    bool rewrites;
    bool needsZone;
};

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

std::optional<ZoningType> ZoneNamed(const std::string& name) {
    for (const auto& [member, memberName] : EnumNames<ZoningType>::entries) {
        if (memberName == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string LevelPieceTool::Usage() {
    return "usage: level_piece ASSETS_DIR TEMPLATE COMMAND [--zone ZONE]\n"
           "  runs a design-time command on the level-piece template TEMPLATE, an asset path\n"
           "  in ASSETS_DIR (templates/pieces/...):\n"
           "    place-all, place-obstacles, adjust-heights, place-current: lay the piece out\n"
           "      and print what was placed\n"
           "    reset-all, reset-environment, reset-chunks, prepare-for-release: remove the\n"
           "      tiles and/or chunks from the template's file\n"
           "  --zone ZONE  the zone to take tiles from (CITY, DESERT, ...; default: the\n"
           "               piece's debug zone)\n";
}

int LevelPieceTool::Main(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err) {
    const bool zoneGiven = arguments.size() == 5 && arguments[3] == "--zone";
    const std::optional<ZoningType> zone = zoneGiven ? ZoneNamed(arguments[4]) : std::nullopt;
    if ((arguments.size() != 3 && !zoneGiven) || arguments[0].empty() || arguments[1].empty() ||
        !Commands().contains(arguments[2]) || (zoneGiven && !zone)) {
        err << Usage();
        return kUsageError;
    }
    const std::string& templatePath = arguments[1];
    const Command& command = Commands().at(arguments[2]);
    Engine engine;
    AssetDatabase& database = GameAssets::Open(engine, arguments[0]);
    const GameObject* original = database.LoadTemplate(templatePath);
    if (!original) {
        err << "level_piece: can't load the template '" << templatePath << "'\n";
        return kFailed;
    }
    GameObject& copy = Instantiator::Instantiate(*original);
    auto* piece = copy.GetComponent<LevelPieceEditor>();
    if (!piece || copy.transform().childCount() < 2) {
        err << "level_piece: '" << templatePath
            << "' has no LevelPieceEditor with a tile and a chunk container on its root\n";
        return kFailed;
    }
    if (!piece->hasZoningSettings()) {
        piece->SetZoningSettings(AssetRef<ZoningSettingsBase>(
            kZoningSettings, database.LoadAsset<ZoningSettingsBase>(kZoningSettings)));
    }
    if (zone) {
        piece->SetDebugZoningType(*zone);
    }
    // The piece says which zone is missing.
    if (command.needsZone && !piece->DebugZone()) {
        return kFailed;
    }
    (piece->*command.run)();
    TrackReport::WritePiece(*piece, out);
    if (!command.rewrites) {
        return 0;
    }
    const std::filesystem::path file = database.root() / (templatePath + ".json");
    nlohmann::ordered_json content = nlohmann::ordered_json::parse(std::ifstream(file));
    Prune(copy.transform(), content);
    std::ofstream(file) << content.dump(2) << "\n";
    out << "wrote " << file.string() << "\n";
    return 0;
}

void LevelPieceTool::Prune(const Transform& live, nlohmann::ordered_json& node) {
    if (!node.contains("children") || node.contains("instance")) {
        return;
    }
    if (live.childCount() == 0) {
        node.erase("children");
        return;
    }
    nlohmann::ordered_json& children = node["children"];
    for (int index = 0; index < live.childCount() && index < static_cast<int>(children.size());
         ++index) {
        Prune(*live.GetChild(index), children[static_cast<std::size_t>(index)]);
    }
}

}  // namespace brickfall
