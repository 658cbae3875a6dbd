#include <gtest/gtest.h>

#include "tests/world/BuildingFixture.h"
#include "world/BuildingJoints.h"

namespace brickfall::testing {
namespace {

class BuildingJointsTest : public BuildingFixture {
protected:
    GameObject& Piece(GameObject& root, const std::string& name, const glm::vec3& position) {
        GameObject& piece = Box(name, position, {1, 1, 1}, Kind::Kinematic);
        piece.transform().SetParent(&root.transform());
        piece.AddComponent<BuildingPiece>();
        return piece;
    }
    static std::vector<FixedJoint*> JointsOf(const GameObject& piece) {
        return piece.GetComponents<FixedJoint>();
    }
};

TEST_F(BuildingJointsTest, FaceToFacePiecesAreJoinedOnceByTheFirstProbed) {
    GameObject& root = engine.CreateGameObject("Building");
    auto* joints = root.AddComponent<BuildingJoints>();
    GameObject& left = Piece(root, "Left", {0, 0.5f, 0});
    GameObject& right = Piece(root, "Right", {1, 0.5f, 0});
    left.GetComponent<BuildingPiece>()->breakingForceFactor = 2.0f;
    joints->BuildJoints();
    ASSERT_EQ(JointsOf(left).size(), 1u);
    EXPECT_TRUE(JointsOf(right).empty());
    const FixedJoint& joint = *JointsOf(left).front();
    EXPECT_EQ(joint.connectedBody(), right.GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint.breakForce(), 400.0f);
    EXPECT_FLOAT_EQ(joint.breakTorque(), 400.0f);
    EXPECT_FALSE(joint.enableCollision());
}

TEST_F(BuildingJointsTest, JoinsOnlyTouchingPiecesAcrossFlaggedFaces) {
    GameObject& root = engine.CreateGameObject("Building");
    auto* joints = root.AddComponent<BuildingJoints>();
    GameObject& bottom = Piece(root, "Bottom", {0, 0.5f, 0});
    GameObject& top = Piece(root, "Top", {0, 1.5f, 0});
    GameObject& apart = Piece(root, "Apart", {0, 0.5f, 1.5f});
    GameObject& unflagged = Piece(root, "Unflagged", {0, 0.5f, -1});
    unflagged.GetComponent<BuildingPiece>()->forward = false;
    bottom.GetComponent<BuildingPiece>()->back = false;
    joints->BuildJoints();
    ASSERT_EQ(JointsOf(bottom).size(), 1u);
    EXPECT_EQ(JointsOf(bottom).front()->connectedBody(), top.GetComponent<Rigidbody>());
    EXPECT_TRUE(JointsOf(top).empty());
    EXPECT_TRUE(JointsOf(apart).empty());
    EXPECT_TRUE(JointsOf(unflagged).empty());
}

TEST_F(BuildingJointsTest, CleanRemovesEveryJointSoABuildStartsAfresh) {
    GameObject& root = engine.CreateGameObject("Building");
    auto* joints = root.AddComponent<BuildingJoints>();
    Piece(root, "Bottom", {0, 0.5f, 0});
    Piece(root, "Top", {0, 1.5f, 0});
    joints->BuildJoints();
    joints->CleanJoints();
    EXPECT_EQ(LiveJoints(), 0);
    joints->BuildJoints();
    EXPECT_EQ(LiveJoints(), 1);
}

}  // namespace
}  // namespace brickfall::testing
