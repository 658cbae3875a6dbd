/*
 * Checks the shipped obstacle templates against the jumps bots may make. A building is spawned and
 * set in motion, and the reach of its solid boxes is gathered over a few seconds into a Sweep.
 * Each permitted bot angle is then flown on paper from several take-off points, and its height is
 * compared with that reach. A second test touches the running building and expects it to freeze
 * and its animated obstacles to register the impact.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "tests/world/BuildingFixture.h"
#include "world/CustomObstacleWithAnimationController.h"
#include "world/MovableObstacleTransformUpdater.h"

namespace brickfall::testing {
namespace {

// A rolling racer's root rides this high above the ground; the jump collider reaches about
// this far below the root's path.
constexpr float kRacerHeight = 0.35f;
constexpr float kJumpClearance = 0.5f;
// Racers take off within this much of the jump trigger's near side.
constexpr float kTakeOffDepth = 0.5f;
// Both ends of the window are sampled, and the spacing divides by this less one, so it must be at
// least 2.
constexpr int kTakeOffSamples = 5;
constexpr float kAngleStep = 0.5f;

// What a racer meets over a few seconds of the building's motion, around the root.
struct Sweep {
    // The limits start inverted so that the first corner measured replaces them. lowest() is
    // needed because min() for a float is a tiny positive number.
    float front = std::numeric_limits<float>::max();
    float back = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    // How fast the building comes towards the racers, along -z.
    float approachSpeed = 0.0f;
};

struct TakeOffWindow {
    float nearZ;
    float farZ;
};

// Along the racer's line, from the trigger box's near face, relative to `root`.
TakeOffWindow TakeOffWindowOf(const Collider& trigger, const Transform& root) {
    // Throws std::bad_cast if the jump trigger is not a box, which fails the test at once.
    const auto& box = dynamic_cast<const BoxCollider&>(trigger);
    // Goes through world space, so the trigger may sit anywhere below the root with its own
    // rotation.
    const float nearZ =
        root.InverseTransformPoint(
                box.transform().TransformPoint(box.center() - glm::vec3(0, 0, box.size().z * 0.5f)))
            .z;
    // A trigger 0.3 deep gives a window of 0.3, while one 2 deep is cut to 0.5.
    return {nearZ, nearZ + std::min(box.size().z, kTakeOffDepth)};
}

// The shipped template, loaded as the game loads it.
class ObstacleTemplatesTest : public BuildingFixture,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        _database = &GameAssets::Open(engine, GameAssets::DefaultFolder().value());
    }
    AssetDatabase& database() { return *_database; }

    GameObject& Spawn() {
        const GameObject* original = database().LoadTemplate(GetParam());
        EXPECT_NE(original, nullptr) << GetParam();
        return Instantiator::Instantiate(*original);
    }

    // Starts everything a racer would start, then records the pieces' reach.
    Sweep SweepOf(GameObject& building, float seconds) {
        // Enabled by hand in place of a racer entering the activation trigger.
        for (auto* mover : building.GetComponentsInChildren<MovableObstacleTransformUpdater>()) {
            mover->SetEnabled(true);
        }
        for (Animator* animator : building.GetComponentsInChildren<Animator>()) {
            animator->SetEnabled(true);
        }
        Sweep sweep;
        const float startZ = building.transform().position().z;
        const int frames = static_cast<int>(seconds / kStep);
        for (int frame = 0; frame < frames; ++frame) {
            Steps(1);
            Reach(building, sweep);
        }
        // Average speed over the run, positive when the building comes towards the racers: from z
        // = 0 to -8 in 4 seconds gives 2. It stays 0 for a building whose root ends where it
        // began.
        sweep.approachSpeed = (startZ - building.transform().position().z) / (frames * kStep);
        return sweep;
    }

    static void Reach(GameObject& building, Sweep& sweep) {
        // Measured from the root's present position, so that the root's own travel is left out
        // here and counted once, as approachSpeed.
        const glm::vec3 root = building.transform().position();
        for (BoxCollider* box : building.GetComponentsInChildren<BoxCollider>()) {
            // Triggers are not solid, and the jump trigger in front would otherwise pull the front
            // edge out to itself.
            if (box->isTrigger()) {
                continue;
            }
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner pick the sides in x, y and z: 5 is binary 101, giving
                // (1, -1, 1). All eight are needed because a turned box may have any of them
                // outermost.
                const glm::vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
                const glm::vec3 at =
                    box->transform().TransformPoint(box->center() + sign * box->size() * 0.5f) -
                    root;
                sweep.front = std::min(sweep.front, at.z);
                sweep.back = std::max(sweep.back, at.z);
                sweep.top = std::max(sweep.top, at.y);
            }
        }
    }

private:
    AssetDatabase* _database = nullptr;
};

TEST_P(ObstacleTemplatesTest, EveryBotAngleClearsTheBuildingThroughItsMotion) {
    GameObject& building = Spawn();
    const auto* controller = building.GetComponentInChildren<BuildingController>();
    ASSERT_NE(controller, nullptr);
    const Collider* trigger = JumpTriggerOf(building, *controller);
    ASSERT_NE(trigger, nullptr) << "a jump trigger";
    // Read before SweepOf sets anything moving, while the trigger is still at its starting place
    // relative to the root.
    const TakeOffWindow takeOff = TakeOffWindowOf(*trigger, building.transform());
    const auto settings = database().LoadAsset<OtherSettingsBase>("settings/other");
    EXPECT_GT(controller->botJumpAngleMin(), settings->minMaxRotationJump.x);
    EXPECT_LT(controller->botJumpAngleMax(), settings->minMaxRotationJump.y);
    ASSERT_LT(controller->botJumpAngleMin(), controller->botJumpAngleMax());

    const Sweep sweep = SweepOf(building, 4.0f);
    // Take-off must lie in front of the reach, or the flight times below could come out negative.
    ASSERT_GT(sweep.front, takeOff.farZ);
    const float gravity = -world().gravity().y;
    const float mustClear = sweep.top + kJumpClearance;
    for (float angle = controller->botJumpAngleMin(); angle <= controller->botJumpAngleMax();
         angle += kAngleStep) {
        const float radians = glm::radians(angle);
        // Seen from the building, which may come towards the racer during the flight.
        const float forward = settings->jumpForce * std::sin(radians) + sweep.approachSpeed;
        // Angles are measured from straight up, hence cosine for the climb and sine for the
        // forward speed.
        const float up = settings->jumpForce * std::cos(radians);
        for (int sample = 0; sample < kTakeOffSamples; ++sample) {
            const float launchZ =
                takeOff.nearZ + (takeOff.farZ - takeOff.nearZ) * sample / (kTakeOffSamples - 1);
            // The two edges are enough: the flight is a parabola opening downwards, so a path
            // above the required height at both edges is above it everywhere between them.
            for (const float edge : {sweep.front, sweep.back}) {
                const float t = (edge - launchZ) / forward;
                const float height = kRacerHeight + up * t - 0.5f * gravity * t * t;
                EXPECT_GT(height, mustClear)
                    << angle << " deg from z " << launchZ << " at z " << edge;
            }
        }
    }
}

TEST_P(ObstacleTemplatesTest, HitStopsItsMotionAndKnocksItsObstacleLoose) {
    GameObject& building = Spawn();
    // Called to start the motion and run it for a second; the measured reach is not used.
    SweepOf(building, 1.0f);
    auto* controller = building.GetComponentInChildren<BuildingController>();
    ASSERT_NE(controller, nullptr);
    controller->Touch();
    // Taken after the touch and before any further step, so even one more step of motion would
    // show.
    const glm::vec3 position = controller->transform().position();
    const glm::quat rotation = controller->transform().rotation();
    Steps(50);
    EXPECT_EQ(controller->transform().position(), position);
    EXPECT_EQ(controller->transform().rotation(), rotation);
    // Templates without such an obstacle pass through this loop untested and rely on the pose
    // checks above.
    for (auto* obstacle :
         building.GetComponentsInChildren<CustomObstacleWithAnimationController>()) {
        EXPECT_TRUE(obstacle->haveRecevedImpact()) << obstacle->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ObstacleTemplatesTest,
                         ::testing::Values("templates/buildings/moving",
                                           "templates/buildings/spinning",
                                           "templates/buildings/animated_obstacle",
                                           "templates/buildings/activated_mover"),
                         [](const auto& info) {
                             // Test names may not contain slashes, so the part after the last one
                             // is used: "templates/buildings/moving" becomes "moving".
                             const std::string path = info.param;
                             return path.substr(path.rfind('/') + 1);
                         });

}  // namespace
}  // namespace brickfall::testing
