/*
 * Checks ray and capsule queries against three boxes in a row along the z axis. The constructor
 * builds the row: a trigger first, then two solid boxes on layers of their own. The tests vary the
 * layer mask and the choice to include triggers, and compare the names, order and distances of
 * what is found. Nothing is stepped, so the queries have to see colliders that were only just
 * created.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class QueryTest : public PhysicsFixture {
protected:
    // Each box is one unit deep, so the faces towards the origin lie at z = 2.5, 4.5 and 6.5.
    // Across, the boxes reach from -1 to 1.
    QueryTest() {
        GameObject& gate = Box("gate", {0, 0, 3}, {2, 2, 1});
        gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("wall", {0, 0, 5}, {2, 2, 1}).SetLayer(8);
        Box("fence", {0, 0, 7}, {2, 2, 1}).SetLayer(9);
    }
    // Keeps the order of the hits, which the test for nearest first depends on.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.collider->name());
        }
        return names;
    }
};

TEST_F(QueryTest, RaycastsRespectTheMaskAndTheTriggerChoice) {
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // "" for no hit
        float distance;
    };
    // Mask 1u << 0 finds nothing because the solid boxes are on layers 8 and 9 and the trigger is
    // ignored. An empty mask finds nothing even with triggers included.
    const Case cases[] = {
        {PhysicsWorld::kAllLayers, QueryTriggerInteraction::Ignore, "wall", 4.5f},
        {PhysicsWorld::kAllLayers, QueryTriggerInteraction::Collide, "gate", 2.5f},
        {1u << 9, QueryTriggerInteraction::Collide, "fence", 6.5f},
        {1u << 0, QueryTriggerInteraction::Ignore, "", 0.0f},
        {0u, QueryTriggerInteraction::Collide, "", 0.0f},
    };
    for (const Case& c : cases) {
        // The direction has length 2, yet distances are expected in world units: the wall is 4.5
        // away, not 2.25.
        const auto hit = world().Raycast({0, 0, 0}, {0, 0, 2}, 100, c.mask, c.triggers);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(hit) << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->collider->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The normal points back along the ray, out of the face it hit.
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    }
    // A maximum of 2 stops short of the trigger's face at 2.5.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, PhysicsWorld::kAllLayers,
                                 QueryTriggerInteraction::Collide));
}

TEST_F(QueryTest, RaycastAllListsHitsNearestFirst) {
    EXPECT_THAT(Names(world().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers,
                                         QueryTriggerInteraction::Collide)),
                ElementsAre("gate", "wall", "fence"));
    // Coming from the far side reverses the order. Left to its default, the query passes over the
    // trigger.
    EXPECT_THAT(Names(world().RaycastAll({0, 0, 10}, {0, 0, -1}, 100)), ElementsAre("fence", "wall"));
}

TEST_F(QueryTest, CapsuleOverlapsRespectTheMaskAndTheTriggerChoice) {
    auto names = [&](std::uint32_t mask, QueryTriggerInteraction triggers) {
        std::vector<std::string> found;
        // With its radius the capsule reaches from z = 1.7 to 6.3, which takes in the gate and the
        // wall but ends before the fence at 6.5. That is why the mask for layer 9 finds nothing
        // below.
        for (Collider* collider : world().OverlapCapsule({0, 0, 2}, {0, 0, 6}, 0.3f, mask, triggers)) {
            found.push_back(collider->name());
        }
        return found;
    };
    EXPECT_THAT(names(PhysicsWorld::kAllLayers, QueryTriggerInteraction::Collide),
                UnorderedElementsAre("gate", "wall"));
    EXPECT_THAT(names(PhysicsWorld::kAllLayers, QueryTriggerInteraction::Ignore), ElementsAre("wall"));
    EXPECT_THAT(names(1u << 9, QueryTriggerInteraction::Collide), ::testing::IsEmpty());
    EXPECT_TRUE(world().CheckCapsule({0, 2, 5}, {0, 0.5f, 5}, 0.6f));  // grazes the wall's top
    // The lowest point is 1.8 - 0.1 = 1.7, clear of the wall's top at y = 1.
    EXPECT_FALSE(world().CheckCapsule({0, 3, 5}, {0, 1.8f, 5}, 0.1f));
}

}  // namespace
}  // namespace brickfall::testing
