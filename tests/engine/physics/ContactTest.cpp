/*
 * Checks which collision and trigger notices arrive, at which step, and what they carry. Listen
 * attaches a ContactJournal to an object; it keeps that object's collisions and adds text to the
 * shared lines, in the form listener:event:other@step. Tests clear lines between phases so that
 * later checks see only new notices.
 */
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, TriggerEnterStayAndExitEachArriveOnceInTheirSteps) {
    GameObject& zone = Box("zone", {0, 1, 5}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& mover = Box("mover", {0, 1, 0}, {1, 1, 1}, Kind::Kinematic);
    Listen(zone);
    Listen(mover);
    // One step runs per frame, so the frame number is also the step after the @. Frame 7 puts the
    // mover at 3.75, which is 1.25 from the zone; frame 13 puts it at 6.75, which is 1.75 away.
    // The added 0.25 avoids a distance of exactly 1.5, where the faces would just touch.
    for (int frame = 1; frame <= 16; ++frame) {
        // Overlaps while z is within 1.5 of 5: frames 7 to 12.
        mover.transform().SetPosition({0, 1, 0.5f * frame + 0.25f});
        Steps(1);
    }
    std::vector<std::string> zoneLines;
    for (const std::string& line : lines) {
        // Both objects write to lines, so the zone's are picked out by prefix; the order of the
        // two listeners within a step is not tested.
        if (line.rfind("zone:", 0) == 0) {
            zoneLines.push_back(line);
        }
    }
    EXPECT_THAT(zoneLines,
                ElementsAre("zone:TriggerEnter:mover@7", "zone:TriggerStay:mover@8",
                            "zone:TriggerStay:mover@9", "zone:TriggerStay:mover@10",
                            "zone:TriggerStay:mover@11", "zone:TriggerStay:mover@12",
                            "zone:TriggerExit:mover@13"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mover:TriggerEnter:zone@7"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mover:TriggerExit:zone@13"), 1);
}

TEST_F(ContactTest, StaticTriggersIgnoreStaticColliders) {
    GameObject& zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Listen(zone);
    // The rock lies wholly inside the zone, so only the static pairing can explain the silence.
    Box("rock", {0, 0, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(ContactTest, NormalsPointAwayFromTheOtherCollider) {
    ContactJournal& ground = Listen(Ground());
    GameObject& crate = Box("crate", {0, 0.6f, 0}, {1, 1, 1}, Kind::Dynamic);
    ContactJournal& crateJournal = Listen(crate);
    Steps(30);
    ASSERT_FALSE(crateJournal.collisions.empty());
    ASSERT_FALSE(ground.collisions.empty());
    const Collision& seenByCrate = crateJournal.collisions.back();
    EXPECT_EQ(seenByCrate.gameObject.Get(), &ground.gameObject());
    // The ground has no rigidbody, so the crate's notice carries null there, while the ground's
    // notice names the crate's body.
    EXPECT_EQ(seenByCrate.rigidbody.Get(), nullptr);
    for (const ContactPoint& point : seenByCrate.contacts) {
        EXPECT_GT(point.normal.y, 0.99f);
        EXPECT_EQ(point.thisCollider.Get(), crate.GetComponent<Collider>());
    }
    // The same contact seen from the ground has its normal turned round, pointing down.
    for (const ContactPoint& point : ground.collisions.back().contacts) {
        EXPECT_LT(point.normal.y, -0.99f);
    }
    EXPECT_EQ(ground.collisions.back().rigidbody.Get(), crate.GetComponent<Rigidbody>());
    // Resting for many steps must count as one enter. The prefix ends at @ because the landing
    // step is not fixed.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.rfind("crate:CollisionEnter:ground@", 0) == 0;
                            }),
              1);
}

TEST_F(ContactTest, NoticesReachTheBodysObjectForChildColliders) {
    Ground();
    GameObject& cart = Object("cart", {0, 0.5f, 0}, Kind::Dynamic);
    GameObject& wheel = engine.CreateGameObject("wheel");
    wheel.transform().SetParent(&cart.transform(), false);
    wheel.AddComponent<SphereCollider>()->SetRadius(0.5f);
    Listen(cart);
    Listen(wheel);
    Steps(2);
    // The cart has no collider of its own, yet hears the wheel's contact through its body. A
    // superset match leaves room for notices from the second step.
    EXPECT_THAT(lines, ::testing::IsSupersetOf({"cart:CollisionEnter:ground@1",
                                                "wheel:CollisionEnter:ground@1"}));
}

TEST_F(ContactTest, DisablingOrDestroyingOneSideEndsTheContact) {
    Listen(Ground());
    GameObject& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    Steps(3);
    lines.clear();
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_THAT(lines, ElementsAre("ground:CollisionExit:crate@4"));

    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    // With its collider off the crate fell for a step, so it is put back on the ground to make
    // contact again.
    crate.transform().SetPosition({0, 0.5f, 0});
    Steps(2);
    lines.clear();
    engine.DestroyImmediate(crate);  // heard at once, while the crate still exists
    EXPECT_THAT(lines, ElementsAre("ground:CollisionExit:crate@6"));
    Steps(2);
    // The exit was already given on destruction, so later steps must not repeat it.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ContactTest, DestroyingABodyInsideItsOwnCallbackIsSafe) {
    for (const bool immediate : {true, false}) {
        ContactJournal& ground = Listen(Ground());
        GameObject& ball = Ball("ball", {0, 0.5f, 0}, 0.5f);
        Ref<GameObject> ballRef(ball);
        // The ball destroys its own object while its notice is still being delivered, at once in
        // the first round and through Destroy in the second.
        Listen(ball).onCollisionEnter = [immediate](ContactJournal& self, const Collision&) {
            if (immediate) {
                self.engine().DestroyImmediate(self.gameObject());
            } else {
                self.engine().Destroy(self.gameObject());
            }
        };
        Steps(3);
        // The Ref turns false once the ball is gone, which must have happened within these three
        // steps either way.
        EXPECT_FALSE(ballRef);
        EXPECT_LE(ground.collisions.size(), 1u);  // heard before or after the ball went
        Steps(2);
        // The next round builds its own ground, so this one and its lines are cleared away first.
        engine.DestroyImmediate(ground.gameObject());
        lines.clear();
    }
}

}  // namespace
}  // namespace brickfall::testing
