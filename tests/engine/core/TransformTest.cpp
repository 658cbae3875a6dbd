/*
 * Checks how transforms turn local poses into world poses through a chain of parents. Tests build
 * small hierarchies with the fixture's helper, change one link, and compare the position,
 * direction or matrix read further down. World poses are kept between reads, so several tests read
 * first and change afterwards to catch an outdated value. Others cover Euler angles, child order
 * and paths, refused parenting, change flags, and exact bitwise agreement with GLM's matrix
 * products.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"

namespace brickfall::testing {
namespace {

// The tolerance of 0.0001 is absolute and applies to each component, which suits the small
// coordinates used here. The label names the failing case.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what = "") {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    // Attaches without keeping the world pose, so the new child's local pose stays as created. The
    // engine owns the object, and the returned reference is valid while that object lives.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        Transform& made = engine.CreateGameObject(name).transform();
        if (parent) {
            made.SetParent(parent, false);
        }
        return made;
    }
    Engine engine;
};

TEST_F(TransformTest, EulerDegreesTurnZThenXThenY) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 forward;  // where +z ends up
    };
    // Positive x pitches down, so -30 lifts the forward axis by sin 30 = 0.5 and leaves cos 30 =
    // 0.866 along z.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},  // pitching down by +x
        {{0, 0, 90}, {0, 0, 1}},   // roll leaves forward alone
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
    };
    for (const Case& c : cases) {
        ExpectNear(Transform::Euler(c.degrees) * glm::vec3(0, 0, 1), c.forward, "forward");
    }
    ExpectNear(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}, "roll");
}

TEST_F(TransformTest, EulerRoundTripsIncludingStraightUp) {
    // The last two entries pitch by 90 and 270 degrees, where yaw and roll turn about the same
    // axis. Many angle triples then describe one rotation, so the angles that come back may differ
    // from those put in.
    const glm::vec3 angles[] = {{10, 20, 30},   {350, 0, 5}, {0, 270, 0},
                                {45, 135, 300}, {90, 30, 0}, {270, 60, 0}};
    for (const glm::vec3& degrees : angles) {
        const glm::quat rotation = Transform::Euler(degrees);
        const glm::vec3 back = Transform::ToEuler(rotation);
        const glm::quat again = Transform::Euler(back);
        // Compares rotations instead of angles. The absolute value is needed because a quaternion
        // and its negative stand for the same rotation, with a dot product of 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(rotation, again)), 1.0f, 1e-5f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    // Away from straight up and down the angles themselves must come back.
    ExpectNear(Transform::ToEuler(Transform::Euler({10, 20, 30})), {10, 20, 30});
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // The parent scales (0, 0, 1) to (0, 0, 2), its 90 degree yaw turns that to (2, 0, 0), and its
    // position (1, 2, 3) is added last.
    ExpectNear(child.position(), {3, 2, 3}, "position");
    ExpectNear(child.forward(), {1, 0, 0}, "forward");
    ExpectNear(child.lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1}, "inverse");

    // The same steps undone: taking away the parent's position leaves (0, 0, 2), turning back
    // gives (-2, 0, 0), and dividing by the scale of 2 gives (-1, 0, 0).
    child.SetPosition({1, 2, 5});
    ExpectNear(child.localPosition(), {-1, 0, 0}, "local from world");
    child.SetRotation(Transform::Euler({0, 180, 0}));
    // A world yaw of 180 under a parent turned by 90 leaves 90 for the child.
    ExpectNear(child.localEulerAngles(), {0, 90, 0}, "local rotation from world");
}

// World poses are kept between reads; every change above a transform must reach it.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
    Transform& top = Make("top");
    Transform& middle = Make("middle", &top);
    Transform& other = Make("other");
    other.SetLocalPosition({0, 0, -5});
    Transform& child = Make("child", &middle);
    child.SetLocalPosition({0, 0, 1});
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 position;
        glm::vec3 forward;
    };
    // The cases build on each other and must stay in this order. After "top moves" the child is at
    // (1, 2, 3) + (0, 0, 1); "middle turns" swings its offset to +x, giving (2, 2, 3); "top grows"
    // doubles that offset, giving (3, 2, 3). Moving middle under the other parent drops both the
    // position and the scale of top, so the child lands at (1, 0, -5).
    const Case cases[] = {
        {"top moves",
         [&] {
             top.SetLocalPosition({1, 2, 3});
         },
         {1, 2, 4},
         {0, 0, 1}},
        {"middle turns",
         [&] {
             middle.SetLocalEulerAngles({0, 90, 0});
         },
         {2, 2, 3},
         {1, 0, 0}},
        {"top grows",
         [&] {
             top.SetLocalScale({2, 2, 2});
         },
         {3, 2, 3},
         {1, 0, 0}},
        {"middle moves over", [&] { middle.SetParent(&other, false); }, {1, 0, -5}, {1, 0, 0}},
        {"the new parent moves",
         [&] {
             other.Translate({0, 1, 0});
         },
         {1, 1, -5},
         {1, 0, 0}},
        {"child steps on",
         [&] {
             child.SetLocalPosition({0, 0, 2});
         },
         {2, 1, -5},
         {1, 0, 0}},
        {"child leaves", [&] { child.SetParent(nullptr, false); }, {0, 0, 2}, {0, 0, 1}},
        {"child joins again", [&] { child.SetParent(&other, false); }, {0, 1, -3}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Read before the change, so a stale pose or inverse would show.
        (void)child.position();
        (void)child.rotation();
        (void)child.worldToLocalMatrix();
        // The last two cases keep the local pose: alone, the child stands at its local (0, 0, 2),
        // and under the other parent at (0, 1, -5) that becomes (0, 1, -3).
        c.apply();
        ExpectNear(child.position(), c.position, c.change);
        ExpectNear(child.forward(), c.forward, c.change);
        // Checks the kept inverse matrix separately, as it could be out of date even when the
        // position is right.
        ExpectNear(child.InverseTransformPoint(c.position), {0, 0, 0}, c.change);
        ExpectNear(child.TransformPoint({0, 0, 0}), c.position, c.change);
    }
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& anchor = Make("anchor");
    anchor.SetPosition({10, 0, 0});
    anchor.SetEulerAngles({0, 90, 0});

    Transform& kept = Make("kept");
    kept.SetPosition({0, 1, 0});
    // Passing true keeps the world pose, so the local pose has to be recomputed against the
    // anchor. Passing false, as below, keeps the local numbers and lets the world pose move.
    kept.SetParent(&anchor, true);
    ExpectNear(kept.position(), {0, 1, 0}, "kept world");
    ExpectNear(kept.eulerAngles(), {0, 0, 0}, "kept rotation");

    Transform& reset = Make("reset");
    reset.SetPosition({0, 1, 0});
    reset.SetParent(&anchor, false);
    ExpectNear(reset.localPosition(), {0, 1, 0}, "reset local");
    // The anchor's yaw doesn't affect a point on the y axis, so only its position is added.
    ExpectNear(reset.position(), {10, 1, 0}, "reset world");

    // The world pose is kept by default. Keeping the local one instead would put the object at (0,
    // 1, -10), its position as seen from the anchor.
    kept.SetParent(nullptr);
    ExpectNear(kept.position(), {0, 1, 0}, "back at the root");
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST_F(TransformTest, ChildrenStayOrderedAndFoundByPath) {
    Transform& root = Make("root");
    Transform& arm = Make("Arm", &root);
    Transform& hand = Make("Hand", &arm);
    Transform& leg = Make("Leg", &root);

    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    // Each ".." climbs one parent, from Hand to Arm and then to root, before Leg is looked up
    // there.
    EXPECT_EQ(hand.Find("../../Leg"), &leg);
    EXPECT_EQ(root.Find("Arm/Foot"), nullptr);
    EXPECT_EQ(root.GetChild(1), &leg);

    // The order goes from Arm, Leg to Leg, Arm, and the index set below turns it back. Indexes
    // always follow the current order, so Arm is at 1 in between.
    leg.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &leg);
    EXPECT_EQ(arm.GetSiblingIndex(), 1);
    arm.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &arm);
    EXPECT_TRUE(hand.IsChildOf(root));
    EXPECT_EQ(&hand.root(), &root);
}

// Accepting this would close a loop of parents, and a walk up to the root would never end. The
// refused call leaves the hierarchy as it was.
TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    CapturingLogSink log;
    Transform& root = Make("root");
    Transform& child = Make("child", &root);
    root.SetParent(&child);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't parent root under its own descendant child"));
}

TEST_F(TransformTest, PoseChangesMarkTheSubtreeChanged) {
    Transform& root = Make("root");
    Transform& child = Make("child", &root);
    // Creating and parenting may already have set the flags, so both are cleared to make sure the
    // move below is what sets them.
    root.SetHasChanged(false);
    child.SetHasChanged(false);
    root.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(root.hasChanged());
    EXPECT_TRUE(child.hasChanged());
}

// Stored poses are compared bit for bit across builds, so the world pose must be exactly
// the library's own products, zeros' signs included.
TEST_F(TransformTest, WorldPoseIsExactlyTheLibrarysProducts) {
    Transform& top = Make("top");
    Transform& middle = Make("middle", &top);
    Transform& child = Make("child", &middle);
    top.SetLocalPosition({-0.0f, 3.5f, 1e-3f});
    top.SetLocalEulerAngles({17, 181, 3});
    middle.SetLocalPosition({1.25f, -0.0f, -7.0f});
    middle.SetLocalEulerAngles({33, -91, 12});
    middle.SetLocalScale({1.3f, -2, 0.7f});
    child.SetLocalPosition({0.1f, 0.2f, -0.3f});
    child.SetLocalEulerAngles({91, 7, -45});
    // A local matrix scales first, then rotates, then translates, read from right to left.
    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) *
               glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    };
    // Multiplied from the top down, as (top * middle) * child. Float products round differently
    // when grouped another way, so the transform must use the same grouping to match bit for bit.
    const glm::mat4 expected = local(top) * local(middle) * local(child);
    const glm::mat4 actual = child.localToWorldMatrix();
    // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
    const glm::vec3 point(-0.0f, 2.0f, 0.0f);
    const glm::vec3 there(expected * glm::vec4(point, 1.0f));
    const glm::vec3 moved = child.TransformPoint(point);
    EXPECT_EQ(std::memcmp(&moved, &there, sizeof moved), 0);
    // Inverts the finished world matrix once. Multiplying the inverses of the three local matrices
    // would round differently.
    const glm::vec3 back(glm::inverse(expected) * glm::vec4(there, 1.0f));
    const glm::vec3 returned = child.InverseTransformPoint(there);
    EXPECT_EQ(std::memcmp(&returned, &back, sizeof returned), 0);
}

// Parts that are given are written together and parts left out keep their value. However many
// parts there are, the child sees one change, and with none given it sees no change at all.
TEST_F(TransformTest, SetLocalPoseWritesTheGivenPartsWithOneNotice) {
    const glm::vec3 position(1, 2, 3);
    const glm::quat turn = Transform::Euler({0, 90, 0});
    const glm::vec3 scale(2, 2, 2);
    struct Case {
        const char* parts;
        std::optional<glm::vec3> position;
        std::optional<glm::quat> rotation;
        std::optional<glm::vec3> scale;
    };
    const Case cases[] = {
        {"position", position, std::nullopt, std::nullopt},
        {"rotation", std::nullopt, turn * 3.0f, std::nullopt},
        {"position and scale", position, std::nullopt, scale},
        {"all three", position, turn, scale},
        {"none", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Transform& parent = Make(c.parts);
        Transform& child = Make("child", &parent);
        (void)child.position();
        parent.SetHasChanged(false);
        child.SetHasChanged(false);
        const std::uint32_t version = child.version();
        parent.SetLocalPose(c.position, c.rotation, c.scale);
        const bool any = c.position || c.rotation || c.scale;
        // The version goes up by one for the whole call, not by one per part, so setting all three
        // parts also adds just 1.
        EXPECT_EQ(child.version(), version + (any ? 1u : 0u)) << c.parts;
        EXPECT_EQ(child.hasChanged(), any) << c.parts;
        // A part that was left out must still hold a new transform's value: position zero, scale
        // one and forward along +z.
        ExpectNear(parent.localPosition(), c.position.value_or(glm::vec3(0.0f)), c.parts);
        ExpectNear(parent.localScale(), c.scale.value_or(glm::vec3(1.0f)), c.parts);
        ExpectNear(parent.forward(), c.rotation ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), c.parts);
        EXPECT_NEAR(glm::length(parent.localRotation()), 1.0f, 1e-6f) << c.parts;
        // The child sits at its parent's origin, where the parent's turn and scale have no effect,
        // and the parent is a root. The child's world position is therefore the parent's local
        // position.
        ExpectNear(child.position(), parent.localPosition(), c.parts);
    }
}

}  // namespace
}  // namespace brickfall::testing
