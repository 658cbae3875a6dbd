/*
 * Writes a small, connected set of JSON assets for tests: settings, tiles, chunks and level
 * pieces. Write is the entry point; it hands texts, some fixed and some built by Tile and Piece,
 * to Put, which turns each into a file. The files refer to each other by path without the
 * extension, so renaming one means changing each text that names it.
 */
#include "tests/support/TrackAssets.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brickfall {
namespace {

// The name is an asset path without extension and may contain folders: settings/layers becomes
// settings/layers.json, with the settings folder created on demand. An existing file is replaced.
void Put(const std::filesystem::path& folder, std::string_view name, std::string_view content) {
    const std::filesystem::path file = folder / (std::string(name) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << content;
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string Tile(std::string_view exit) {
    // The ground box is 1 high and centred at y -0.5, z 5, so its top lies at y 0 and it spans z 0
    // to 10.
    return R"({ "name": "Tile", "components": [ { "type": "EnvironmentTile", "_exit": "Exit" } ],
  "children": [
    { "name": "Exit", "position": )" +
           std::string(exit) + R"( },
    { "name": "Ground", "layer": 2, "position": [0, -0.5, 5],
      "components": [ { "type": "BoxCollider", "size": [6, 1, 10] },
                      { "type": "EnvironmentTilePiece" } ] } ] })";
}

// A piece whose chunk groups lie at these local z.
std::string Piece(std::string_view name, std::string_view shapes, std::string_view chunks,
                  std::initializer_list<float> groupZ) {
    std::string groups;
    int index = 0;
    for (float z : groupZ) {
        // The separator is left out before the first group only, which keeps the array valid JSON.
        // For {5, 15} this gives ObstacleGroup0 at z 5.000000 and ObstacleGroup1 at z 15.000000;
        // an empty list gives an empty array.
        groups += std::string(groups.empty() ? "" : ", ") + R"({ "name": "ObstacleGroup)" +
                  std::to_string(index++) + R"(", "position": [0, 0, )" + std::to_string(z) + "] }";
    }
    // shapes and chunks are pasted in as they are, so they must already be JSON arrays.
    return R"({ "name": ")" + std::string(name) + R"(", "components": [
    { "type": "LevelPieceEditor", "_otherSettings": "settings/other",
      "_environmentTypes": )" +
           std::string(shapes) + R"(, "_chunks": )" + std::string(chunks) + R"( } ],
  "children": [ { "name": "Tiles" }, { "name": "Chunks", "children": [ )" +
           groups + " ] } ] }";
}

constexpr std::string_view kWall = R"({ "chunk": "templates/chunks/wall", "havePowerup": true })";
constexpr std::string_view kBareWall = R"({ "chunk": "templates/chunks/wall" })";

}  // namespace

void TrackAssets::Write(const std::filesystem::path& folder) {
    Put(folder, "settings/layers", R"({ "type": "LayerSettings",
      "layers": [ { "layer": 0, "name": "Default" }, { "layer": 2, "name": "Ground" } ] })");
    Put(folder, "settings/other",
        R"({ "type": "OtherSettingsBase", "_optimizationMode": false,
             "initialEnvironmentTilePosition": [2, 0, -0.5] })");
    Put(folder, "settings/other_optimised",
        R"({ "type": "OtherSettingsBase", "_optimizationMode": true })");
    Put(folder, "settings/zoning", R"({ "type": "ZoningSettingsBase", "zoningData": { "zoning": [
      { "type": "CITY", "range": [0, 9], "camBackgroundColor": "#336699",
        "start": "templates/pieces/start", "finish": "templates/pieces/finish",
        "flatTiles": ["templates/tiles/flat"], "downTiles": ["templates/tiles/down"],
        "levelPieces": ["templates/pieces/a", "templates/pieces/b", "templates/pieces/c"] } ] } })");
    Put(folder, "settings/levels", R"({ "type": "LevelSettingsBase", "levelsData": {
      "customLevelsData": [
        { "levelPieces": ["templates/pieces/a", "templates/pieces/b"] }, { "levelPieces": [] } ],
      "generatedLevels": [ { "amountOfPieces": 7 } ] } })");
    Put(folder, "settings/bot_spawning", R"({ "type": "BotSpawningSettingsBase",
      "botSpawningData": { "zones": [ { "range": [0, 9], "botAmount": 4, "maxBotLines": 2 } ] } })");
    Put(folder, "templates/tiles/flat", Tile("[0, 0, 10]"));
    // The exit drops by 2, so a tile placed after this one starts 2 lower.
    Put(folder, "templates/tiles/down", Tile("[0, -2, 10]"));
    // Both bounds are 12, which leaves a single possible spacing and makes layouts predictable:
    // two groups land at z 12 and 24. The building sits 2 further along than its group.
    Put(folder, "templates/chunks/wall", R"({ "name": "Wall",
  "components": [ { "type": "Chunk", "minMaxDistanceFromNextObstacle": [12, 12] } ],
  "children": [
    { "name": "Building", "position": [0, 0, 2],
      "components": [ { "type": "BuildingController" } ],
      "children": [ { "name": "Piece_0", "position": [0, 0.5, 0], "components": [
        { "type": "Rigidbody", "mass": 1, "isKinematic": true },
        { "type": "BoxCollider", "size": [1, 1, 1] }, { "type": "BuildingPiece" } ] } ] },
    { "name": "Star", "tag": "Cheering", "position": [0, 1, 0],
      "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 } ] } ] })");
    Put(folder, "templates/chunks/start", R"({ "name": "StartChunk",
  "components": [ { "type": "Chunk" }, { "type": "StartLine", "tapToStart": "Hint" } ],
  "children": [ { "name": "Hint" } ] })");
    // The transform paths start at the chunk's own child Podium, so they must follow any renaming
    // of the children below.
    Put(folder, "templates/chunks/finish", R"({ "name": "FinishChunk",
  "components": [ { "type": "Chunk" },
    { "type": "FinishLineChunk", "_podium": "Podium", "_confettiFX": "Confetti",
      "_podiumTransforms": ["Podium/First", "Podium/Second", "Podium/Third"] } ],
  "children": [
    { "name": "Podium", "active": false, "position": [0, 0, 6],
      "children": [ { "name": "First" }, { "name": "Second" }, { "name": "Third" } ] },
    { "name": "Confetti", "active": false } ] })");
    Put(folder, "templates/pieces/start",
        Piece("Start", R"(["FLAT"])", R"([{ "chunk": "templates/chunks/start" }])", {1}));
    Put(folder, "templates/pieces/finish",
        Piece("Finish", R"(["FLAT"])", R"([{ "chunk": "templates/chunks/finish" }])", {4}));
    // One chunk per group: the first at z 5 stands on the flat tile, the second at z 15 on the
    // down tile, which covers z 10 to 20.
    Put(folder, "templates/pieces/a",
        Piece("A", R"(["FLAT", "DOWN", "FLAT"])",
              "[" + std::string(kWall) + ", " + std::string(kBareWall) + "]", {5, 15}));
    Put(folder, "templates/pieces/b",
        Piece("B", R"(["FLAT"])", "[" + std::string(kWall) + "]", {3}));
    // The stored z equals the wall chunk's spacing of 12, so stored and computed positions agree
    // for this piece.
    Put(folder, "templates/pieces/c",
        Piece("C", R"(["DOWN", "FLAT"])", "[" + std::string(kBareWall) + "]", {12}));
}

}  // namespace brickfall
