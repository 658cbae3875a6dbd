#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brickfall {

class Transform;

// The command line of tools/level_piece, the design-time buttons of a level piece:
//   level_piece ASSETS_DIR TEMPLATE COMMAND [--zone ZONE] [--seed S]
// loads the level-piece template TEMPLATE (an asset path in ASSETS_DIR) and runs COMMAND
// on a copy: place-all, place-obstacles, adjust-heights and place-current lay it out and
// print what was placed; reset-all, reset-environment, reset-chunks and
// prepare-for-release remove what they reset from the template's file. The zone is the
// piece's debug zone unless --zone names one (CITY, DESERT, ...), taken from the piece's
// zoning settings or else settings/zoning; --seed makes the obstacle placement repeatable,
// and a reset with nothing to remove leaves the file as it is. Exit status 0 when done, 1 when not,
// 2 for a wrong command line.
class LevelPieceTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;
    static constexpr const char* kZoningSettings = "settings/zoning";

    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static std::string Usage();

private:
    // Drops the file's children wherever the live copy has none left.
    static void Prune(const Transform& live, nlohmann::ordered_json& node);
};

}  // namespace brickfall
