/*
 * Checks how BuildingJoints ties neighbouring pieces together. The tests place unit boxes under a
 * root, set the pieces' face flags or anchors, and call BuildJoints, which probes outward from a
 * piece and puts the joint on the piece that probed. They then look at which piece holds a joint,
 * what it connects to and its break limits. Pieces have to be in place, with flags and anchors
 * set, before the build that is meant to see them.
 */
#include <gtest/gtest.h>

#include "tests/world/BuildingFixture.h"
#include "world/BuildingJoints.h"

namespace brickfall::testing {
namespace {

class BuildingJointsTest : public BuildingFixture {
protected:
    // Kinematic, so a piece stays exactly where the test puts it.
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
    // The boxes share the face at x = 0.5, and both could find the other. The joint sits on the
    // left piece alone, so the pair is not joined twice.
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
    // Its near face is at z = 1, half a unit from Bottom's face at z = 0.5, so the probe finds
    // nothing to join.
    GameObject& apart = Piece(root, "Apart", {0, 0.5f, 1.5f});
    GameObject& unflagged = Piece(root, "Unflagged", {0, 0.5f, -1});
    // This piece does touch Bottom, at z = -0.5. The flags are cleared on both sides of that face,
    // so neither piece probes across it.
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
    // A count of 1 shows that the first build left nothing behind to be doubled.
    joints->BuildJoints();
    EXPECT_EQ(LiveJoints(), 1);
}

TEST_F(BuildingJointsTest, AnchorsReplaceTheCentreAsProbeStarts) {
    GameObject& root = engine.CreateGameObject("Building");
    auto* joints = root.AddComponent<BuildingJoints>();
    GameObject& wide = Box("Wide", {0, 0.5f, 0}, {3, 1, 1}, Kind::Kinematic);
    wide.transform().SetParent(&root.transform());
    auto* widePiece = wide.AddComponent<BuildingPiece>();
    GameObject& top = Piece(root, "Top", {1, 1.5f, 0});
    // Otherwise Top would probe downward, find the wide piece and make the joint itself, hiding
    // where the wide piece's probe starts.
    top.GetComponent<BuildingPiece>()->down = false;
    // From the centre the upward probe misses the piece standing on one end.
    joints->BuildJoints();
    EXPECT_TRUE(JointsOf(wide).empty());
    GameObject& anchor = widePiece->CreateAnchor();
    EXPECT_EQ(anchor.name(), "Anchor");
    EXPECT_EQ(anchor.transform().position(), wide.transform().position());
    // Top covers x from 0.5 to 1.5, so a probe going up from x = 0 passes beside it, and one from
    // x = 1 meets it.
    anchor.transform().SetLocalPosition({1, 0, 0});
    joints->BuildJoints();
    ASSERT_EQ(JointsOf(wide).size(), 1u);
    EXPECT_EQ(JointsOf(wide).front()->connectedBody(), top.GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace brickfall::testing
