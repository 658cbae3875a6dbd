/*
 * Rebuilds the joints of a building template on a live copy and carries them over into the
 * template's JSON file. Main loads and instantiates the template, lets BuildingJoints build the
 * joints, then parses the file and hands both trees to WriteJoints. There the old joints are
 * stripped, live objects are paired with JSON nodes by position, and each joint is added to its
 * piece's node. The file is saved after that, and only if no error came back.
 */
#include "tools/BuildingJointsTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "world/BuildingJoints.h"

namespace brickfall {

namespace {
// Stripping and writing share this name, so a second run replaces the joints of the first instead
// of adding to them.
constexpr const char* kJointType = "FixedJoint";

// Returns the root first and the object last. The walk goes upwards, so the list is reversed to
// let two lineages be compared from the front.
std::vector<const GameObject*> LineageOf(const GameObject& object) {
    std::vector<const GameObject*> lineage;
    for (const Transform* node = &object.transform(); node; node = node->parent()) {
        lineage.push_back(&node->gameObject());
    }
    std::reverse(lineage.begin(), lineage.end());
    return lineage;
}
}  // namespace

std::string BuildingJointsTool::Usage() {
    return "usage: building_joints ASSETS_DIR TEMPLATE\n"
           "  rebuilds the joints of the building template TEMPLATE, an asset path in\n"
           "  ASSETS_DIR (templates/...), and writes them into its file\n";
}

int BuildingJointsTool::Main(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
    if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty()) {
        err << Usage();
        return kUsageError;
    }
    const std::string& templatePath = arguments[1];
    Engine engine;
    AssetDatabase& database = GameAssets::Open(engine, arguments[0]);
    const GameObject* original = database.LoadTemplate(templatePath);
    if (!original) {
        err << "building_joints: can't load the template '" << templatePath << "'\n";
        return kFailed;
    }
    GameObject& building = Instantiator::Instantiate(*original);
    // On the root, or on the building a still wrapper holds (a spinning one's).
    BuildingJoints* joints = building.GetComponentInChildren<BuildingJoints>();
    if (!joints) {
        err << "building_joints: '" << templatePath << "' has no BuildingJoints\n";
        return kFailed;
    }
    // Joints stored in the template come along with the copy, so they are cleared before new ones
    // are built; otherwise both sets could reach the file.
    joints->CleanJoints();
    joints->BuildJoints();

    const std::filesystem::path file = database.root() / (templatePath + ".json");
    // The file has to be read completely before it is opened for writing below, which empties it.
    // ordered_json keeps the keys in their stored order.
    nlohmann::ordered_json content = nlohmann::ordered_json::parse(std::ifstream(file));
    std::string error;
    const int written = WriteJoints(building, content, error);
    // Checked before the file is opened for writing, so a failure part-way leaves it as it was.
    if (!error.empty()) {
        err << "building_joints: " << file.string() << ": " << error << "\n";
        return kFailed;
    }
    std::ofstream(file) << content.dump(2) << "\n";
    out << "wrote " << written << " joints to " << file.string() << "\n";
    return 0;
}

// Works through every depth of the tree and keeps the other components in their order. A component
// without a type reads as "" and stays. A list that held nothing but joints remains as an empty
// array.
void BuildingJointsTool::StripJoints(nlohmann::ordered_json& node) {
    if (node.contains("components")) {
        auto& components = node["components"];
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const nlohmann::ordered_json& component) {
                                            return component.value("type", "") == kJointType;
                                        }),
                         components.end());
    }
    if (node.contains("children")) {
        for (nlohmann::ordered_json& child : node["children"]) {
            StripJoints(child);
        }
    }
}

// Pairs objects with nodes depth first, by position and not by name, so the live children must
// stand in the file's order; where the counts differ, the surplus is passed over. Nodes are held
// by address, so no children array may be resized or copied while the placements are in use.
void BuildingJointsTool::Place(const GameObject& object, nlohmann::ordered_json& node,
                               std::vector<Placement>& placements) {
    placements.push_back({&object, &node});
    // An instance's own objects live in its template's file, not in this one.
    if (node.contains("instance") || !node.contains("children")) {
        return;
    }
    const auto& children = object.transform().children();
    nlohmann::ordered_json& childNodes = node["children"];
    for (std::size_t index = 0; index < children.size() && index < childNodes.size(); ++index) {
        Place(children[index]->gameObject(), childNodes[index], placements);
    }
}

// On an error the count is partial and the JSON tree already changed, so the caller has to look at
// error before using either.
int BuildingJointsTool::WriteJoints(const GameObject& building, nlohmann::ordered_json& file,
                                    std::string& error) {
    StripJoints(file);
    std::vector<Placement> placements;
    Place(building, file, placements);
    int written = 0;
    for (const FixedJoint* joint : building.GetComponentsInChildren<FixedJoint>(true)) {
        const GameObject& piece = joint->gameObject();
        const auto placement = std::find_if(placements.begin(), placements.end(),
                                            [&](const Placement& p) { return p.object == &piece; });
        const GameObject& neighbour = joint->connectedBody()->gameObject();
        const std::string path = PathBetween(piece, neighbour);
        // The root of a nested instance has a placement, but its node is marked "instance";
        // objects below it have no placement at all. The end test must come first, because the
        // second one dereferences the placement.
        if (placement == placements.end() || placement->node->contains("instance")) {
            error = "object '" + piece.name() +
                    "' lies inside an instance; its joints can't be written here";
            return written;
        }
        // The path is followed back as a check, since names alone pick the object: with two
        // siblings called "brick", "../brick" may lead to the wrong one.
        if (piece.transform().Find(path) != &neighbour.transform()) {
            error = "object '" + neighbour.name() +
                    "' shares its name with a sibling; a joint can't name it";
            return written;
        }
        (*placement->node)["components"].push_back({{"type", kJointType},
                                                    {"connectedBody", path},
                                                    {"breakForce", joint->breakForce()},
                                                    {"breakTorque", joint->breakTorque()},
                                                    {"enableCollision", joint->enableCollision()}});
        ++written;
    }
    return written;
}

// Climbs from one object to the nearest shared ancestor and goes down by name to the other. From
// root/a/b to root/c/d only root is shared, so two steps up and two names give "../../c/d";
// between siblings it is "../name".
std::string BuildingJointsTool::PathBetween(const GameObject& from, const GameObject& to) {
    const std::vector<const GameObject*> up = LineageOf(from);
    const std::vector<const GameObject*> down = LineageOf(to);
    std::size_t shared = 0;
    // Compares objects, not names, so branches with equal names still count as different.
    while (shared < up.size() && shared < down.size() && up[shared] == down[shared]) {
        ++shared;
    }
    std::string path;
    for (std::size_t step = shared; step < up.size(); ++step) {
        path += path.empty() ? ".." : "/..";
    }
    for (std::size_t step = shared; step < down.size(); ++step) {
        path += (path.empty() ? "" : "/") + down[step]->name();
    }
    return path;
}

}  // namespace brickfall
