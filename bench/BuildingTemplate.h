/*
 * Builds a stack of pieces as a JSON template on disk and loads it back through the asset
 * database, so a benchmark gets a building of any size.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace brickfall::bench {

// A building piece: a few fields and a reference to the piece above it.
class Piece : public Behaviour {
public:
    float mass = 1.0f;
    glm::vec3 size{1.0f};
    Ref<GameObject> above;
    // These names are the keys the JSON below uses; size isn't written there.
    static void Describe(TypeBuilder<Piece>& type) {
        type.Field("mass", &Piece::mass).Field("size", &Piece::size).Field("above", &Piece::above);
    }
};

// Writes a building of `pieces` stacked pieces to `folder`/templates/building.json and
// loads it.
inline GameObject& LoadBuilding(Engine& engine, const std::filesystem::path& folder, int pieces) {
    TypeRegistry::Of(engine).AddComponent<Piece>("Piece");
    // Must come before the write, since opening a file doesn't create its folders.
    std::filesystem::create_directories(folder / "templates");
    std::string children;
    for (int index = 0; index < pieces; ++index) {
        // Each piece refers to its next sibling and the last to null: of three, Piece_0 names
        // "../Piece_1" and Piece_2 names nothing.
        const std::string above =
            index + 1 < pieces ? "\"../Piece_" + std::to_string(index + 1) + "\"" : "null";
        children +=
            (index ? "," : "") + std::string("{\"name\": \"Piece_") + std::to_string(index) +
            "\", \"position\": [0, " + std::to_string(index) +
            ", 0], \"components\": [{\"type\": \"Piece\", \"mass\": 2, \"above\": " + above + "}]}";
    }
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(folder / "templates/building.json")
        << "{\"name\": \"Building\", \"children\": [" << children << "]}";
    return *AssetDatabase::Install(engine, folder).LoadTemplate("templates/building");
}

}  // namespace brickfall::bench
