/*
 * Runs the building joints tool on templates in a temporary folder and checks what it leaves
 * there. The fixture writes the templates, Run calls the tool's Main with captured output streams,
 * and Written and JointsOf read the saved tower back as JSON. One test then loads that file
 * through the engine to see the joints connect real bodies, and a parameterised test checks that
 * refused runs change nothing.
 */
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/BuildingJointsTool.h"

namespace brickfall {
namespace {

// Two stacked pieces, a third beside the lower one, and a fourth standing apart.
constexpr const char* kTower = R"({
  "name": "Tower",
  "components": [ { "type": "BuildingController" }, { "type": "BuildingJoints", "breakingForce": 100 } ],
  "children": [
    { "name": "Bottom", "position": [0, 0.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" },
        { "type": "FixedJoint", "connectedBody": "../Apart" } ] },
    { "name": "Top", "position": [0, 1.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" },
        { "type": "BuildingPiece", "breakingForceFactor": 3 } ] },
    { "name": "Side", "position": [1, 0.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] },
    { "name": "Apart", "position": [0, 0.5, 5], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] }
  ]
})";

// Stacked pieces of one name: a joint's path could not tell them apart.
constexpr const char* kTwins = R"({
  "name": "Twins",
  "components": [ { "type": "BuildingJoints" } ],
  "children": [
    { "name": "Twin", "position": [0, 0.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] },
    { "name": "Twin", "position": [0, 1.5, 0], "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] }
  ]
})";

class BuildingJointsToolTest : public ::testing::Test {
protected:
    BuildingJointsToolTest() {
        // Put does not create folders, so both must exist before the first file is written.
        std::filesystem::create_directories(assets / "templates");
        std::filesystem::create_directories(assets / "settings");
        assets.Put("settings/layers.json",
                   R"({"type": "LayerSettings", "layers": [{"layer": 0, "name": "Default"}]})");
        assets.Put("templates/tower.json", kTower);
        assets.Put("templates/plain.json", R"({"name": "Plain"})");
        assets.Put("templates/twins.json", kTwins);
    }
    // out and err collect text over the fixture's life, so a test that compares out exactly should
    // run the tool once.
    int Run(const std::vector<std::string>& arguments) {
        return BuildingJointsTool::Main(arguments, out, err);
    }
    nlohmann::json Written() const {
        return nlohmann::json::parse(assets.Contents("templates/tower.json"));
    }
    static std::vector<nlohmann::json> JointsOf(const nlohmann::json& piece) {
        std::vector<nlohmann::json> joints;
        for (const nlohmann::json& component : piece["components"]) {
            if (component["type"] == "FixedJoint") {
                joints.push_back(component);
            }
        }
        return joints;
    }

    TemporaryFolder assets;
    std::ostringstream out;
    std::ostringstream err;
};

// The centres of Bottom and Top are 1 apart, as are those of Bottom and Side, while Top and Side
// are offset diagonally and Apart is 5 away. Two joints are expected, both stored on Bottom, the
// earlier piece of each pair, with none repeated from the other side. The joint from Bottom to
// Apart that the template starts with must go.
TEST_F(BuildingJointsToolTest, JoinsExactlyTheTouchingNeighboursAndDropsStaleJoints) {
    ASSERT_EQ(Run({assets.path().string(), "templates/tower"}), 0) << err.str();
    const nlohmann::json tower = Written();
    // Indices follow the children in kTower: 0 Bottom, 1 Top, 2 Side, 3 Apart.
    const auto bottom = JointsOf(tower["children"][0]);
    ASSERT_EQ(bottom.size(), 2u);
    EXPECT_EQ(bottom[0]["connectedBody"], "../Top");
    EXPECT_EQ(bottom[1]["connectedBody"], "../Side");
    // The root's breakingForce of 100 arrives unchanged: Top's factor of 3 does not count in a
    // joint that Bottom owns.
    EXPECT_EQ(bottom[0]["breakForce"], 100.0);
    EXPECT_EQ(bottom[0]["breakTorque"], 100.0);
    EXPECT_EQ(bottom[0]["enableCollision"], false);
    EXPECT_TRUE(JointsOf(tower["children"][1]).empty());
    EXPECT_TRUE(JointsOf(tower["children"][2]).empty());
    EXPECT_TRUE(JointsOf(tower["children"][3]).empty());
    EXPECT_EQ(out.str(), "wrote 2 joints to " + (assets / "templates/tower.json").string() + "\n");
}

TEST_F(BuildingJointsToolTest, WrittenJointsLoadAndInstantiateConnected) {
    ASSERT_EQ(Run({assets.path().string(), "templates/tower"}), 0) << err.str();
    Engine engine;
    AssetDatabase& database = GameAssets::Open(engine, assets.path());
    const GameObject* original = database.LoadTemplate("templates/tower");
    ASSERT_NE(original, nullptr);
    GameObject& tower = Instantiator::Instantiate(*original);
    const GameObject& bottom = tower.transform().Find("Bottom")->gameObject();
    const std::vector<FixedJoint*> joints = bottom.GetComponents<FixedJoint>();
    ASSERT_EQ(joints.size(), 2u);
    // Bodies are looked up under the new instance, so a joint still bound to the template's own
    // Rigidbody would fail here.
    EXPECT_EQ(joints[0]->connectedBody(),
              tower.transform().Find("Top")->gameObject().GetComponent<Rigidbody>());
    EXPECT_EQ(joints[1]->connectedBody(),
              tower.transform().Find("Side")->gameObject().GetComponent<Rigidbody>());
}

// The first argument, when there is one, is relative to the test's assets folder, whose path is
// not known when the cases are listed.
struct RefusalCase {
    std::vector<std::string> arguments;
    int status;
};

class BuildingJointsToolRefusalTest : public BuildingJointsToolTest,
                                      public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BuildingJointsToolRefusalTest, SaysWhatIsWrongAndWritesNothing) {
    std::vector<std::string> arguments = GetParam().arguments;
    // The case with no arguments has no element to turn into a path.
    if (!arguments.empty()) {
        arguments[0] = (assets / arguments[0]).string();
    }
    EXPECT_EQ(Run(arguments), GetParam().status);
    EXPECT_FALSE(err.str().empty());
    // Compares raw text, so even a rewrite with the same meaning would be noticed.
    EXPECT_EQ(assets.Contents("templates/tower.json"), kTower);
    EXPECT_EQ(assets.Contents("templates/twins.json"), kTwins);
}

// Fewer than two arguments is a usage error. With both given, the tool gets as far as the template
// and fails: one does not exist, plain has no components at all, and twins has two children of the
// same name.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BuildingJointsToolRefusalTest,
    ::testing::Values(RefusalCase{{}, BuildingJointsTool::kUsageError},
                      RefusalCase{{"."}, BuildingJointsTool::kUsageError},
                      RefusalCase{{".", "templates/missing"}, BuildingJointsTool::kFailed},
                      RefusalCase{{".", "templates/plain"}, BuildingJointsTool::kFailed},
                      RefusalCase{{".", "templates/twins"}, BuildingJointsTool::kFailed}));

}  // namespace
}  // namespace brickfall
