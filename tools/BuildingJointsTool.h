#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brickfall {

class GameObject;

// The command line of tools/building_joints:
//   building_joints ASSETS_DIR TEMPLATE
// loads the building template TEMPLATE (an asset path in ASSETS_DIR), rebuilds its joints
// with its BuildingJoints (on the root or a child), and writes the file back with one FixedJoint
// per joint, each naming its connected body by path. Exit status 0 when written, 1 when not, 2 for
// a wrong command line.
class BuildingJointsTool {
public:
    static constexpr int kFailed = 1;
    static constexpr int kUsageError = 2;

    static int Main(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);
    static std::string Usage();

private:
    // Where a live object's components are written: its node in the file.
    struct Placement {
        const GameObject* object;
        nlohmann::ordered_json* node;
    };

    static void StripJoints(nlohmann::ordered_json& node);
    static void Place(const GameObject& object, nlohmann::ordered_json& node,
                      std::vector<Placement>& placements);
    // Writes every joint of the live building into the file's tree; the count written, or
    // an error naming the object that could not be written.
    static int WriteJoints(const GameObject& building, nlohmann::ordered_json& file,
                           std::string& error);
    static std::string PathBetween(const GameObject& from, const GameObject& to);
};

}  // namespace brickfall
