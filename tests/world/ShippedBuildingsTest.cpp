/*
 * Runs each building template in the shipped folder through checks of its structure, the clearance
 * of bot leaps, the racers that enter its jump trigger, and its collapse under a heavy ball. SetUp
 * fills shipped with one live instance per template, and the tests loop over that list.
 * TakeOffWindow gives both the start of the simulated leaps and the start positions of the balls,
 * so both need the jump trigger to be a box. Steps moves the world on, so joint counts and piece
 * positions needed for comparison are stored before it.
 */
#include <algorithm>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "app/JumpClearance.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "tests/world/BuildingFixture.h"

namespace brickfall::testing {
namespace {

constexpr const char* kBuildingsFolder = "templates/buildings";
constexpr float kAngleStep = 0.5f;
constexpr int kTakeOffSamples = 5;

// Every template in the shipped buildings folder, by file name.
std::vector<std::string> ShippedBuildings(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(assets / kBuildingsFolder)) {
        if (entry.path().extension() == ".json") {
            // LoadTemplate is given the path without its extension, so "tower.json" is kept as
            // "tower".
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified; sorting gives each building the same lane from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Every shipped building template instantiated once on real physics, each in its own lane
// across the track, with the shipped settings. The templates are looked up when the test
// runs, so one added to the folder is covered without rebuilding.
class ShippedBuildingsTest : public BuildingFixture {
protected:
    // The lane test sends racers 1.8 to either side of a building, so neighbours must stand well
    // beyond that.
    static constexpr float kLaneWidth = 10.0f;

    // One template's live copy. A template can hold several controllers, and buildings.front() is
    // the one the break-apart test aims at.
    struct Shipped {
        std::string name;
        GameObject* instance;
        std::vector<BuildingController*> buildings;
    };

    void SetUp() override {
        // Seeded before anything is instantiated, so whatever draws from engine.random() repeats
        // between runs.
        engine.random().Seed(11);
        const auto assets = GameAssets::DefaultFolder();
        // A failed ASSERT leaves SetUp, and GoogleTest then skips the test body, so the tests can
        // count on a filled list.
        ASSERT_TRUE(assets.has_value());
        database = &GameAssets::Open(engine, *assets);
        for (const std::string& name : ShippedBuildings(*assets)) {
            const GameObject* original =
                database->LoadTemplate(std::string(kBuildingsFolder) + "/" + name);
            ASSERT_NE(original, nullptr) << name;
            GameObject& instance = Instantiator::Instantiate(*original);
            // The size before the push is the lane number: the first building stands at x 0, the
            // third at 20.
            instance.transform().SetPosition({kLaneWidth * shipped.size(), 0, 0});
            shipped.push_back(
                {name, &instance, instance.GetComponentsInChildren<BuildingController>()});
            ASSERT_FALSE(shipped.back().buildings.empty()) << name;
        }
        // Without this an empty folder would pass, as the loops in the tests would have nothing to
        // visit.
        ASSERT_FALSE(shipped.empty());
    }

    // The stretch of track, along z, where racers take off: the trigger box's depth.
    static std::pair<float, float> TakeOffWindow(const Collider& trigger) {
        // The reference cast throws std::bad_cast when the trigger is not a box.
        const auto& box = dynamic_cast<const BoxCollider&>(trigger);
        const glm::vec3 halfDepth{0, 0, box.size().z * 0.5f};
        // The two ends are transformed as points, so the object's position, scale and rotation
        // count. An unturned, unscaled box of depth 4 centred at z -3 gives -5 and -1. The first
        // value is the near end as long as the box's own z axis points along the track.
        return {box.transform().TransformPoint(box.center() - halfDepth).z,
                box.transform().TransformPoint(box.center() + halfDepth).z};
    }
    // Looks at direct children only, so a piece nested deeper is not returned. The result keeps
    // the order of the children, which the break-apart test needs to match pieces with their
    // starting positions.
    static std::vector<GameObject*> PiecesOf(const BuildingController& building) {
        std::vector<GameObject*> pieces;
        for (Transform* child : building.transform().children()) {
            if (child->gameObject().GetComponent<BuildingPiece>()) {
                pieces.push_back(&child->gameObject());
            }
        }
        return pieces;
    }
    // Joints still holding: a broken one stays on its piece until mended.
    static int JointsIn(const GameObject& instance) {
        int holding = 0;
        for (const FixedJoint* joint : instance.GetComponentsInChildren<FixedJoint>(true)) {
            holding += joint->isBroken() ? 0 : 1;
        }
        return holding;
    }
    // Leaps at every bot angle from along the building's jump trigger; the leaps that touch.
    static std::string LeapsThatTouch(const JumpClearance& jump, const GameObject& instance,
                                      const BuildingController& building) {
        // The boxes come from the whole instance, not just this building, and are fetched on each
        // call, so a call after Steps works with the pieces' new places.
        const std::vector<JumpClearance::Box> pieces = JumpClearance::PiecesOf(instance);
        const auto [nearZ, farZ] = TakeOffWindow(*JumpTriggerOf(instance, building));
        const glm::vec3 root = building.transform().position();
        const float pastZ = JumpClearance::FarEndOf(building);
        const float highest = building.botJumpAngleMax();
        std::ostringstream touches;
        // The half step of slack keeps the top angle in despite rounding in the running sum, and
        // min keeps the leap from going over it. For a range of 40 to 41.3 the leaps are at 40,
        // 40.5, 41 and, clamped from 41.5, 41.3.
        for (float angle = building.botJumpAngleMin(); angle <= highest + kAngleStep * 0.5f;
             angle += kAngleStep) {
            const float leap = std::min(angle, highest);
            for (int sample = 0; sample < kTakeOffSamples; ++sample) {
                // Dividing by one less than the count puts samples on both ends of the window:
                // from 2 to 4 they are 2, 2.5, 3, 3.5 and 4.
                const float z = nearZ + (farZ - nearZ) * sample / (kTakeOffSamples - 1);
                if (const auto touch = jump.FirstTouch(pieces, leap, {root.x, root.y, z}, pastZ)) {
                    touches << " " << leap << " deg from z " << z << " touches at (" << touch->y
                            << ", " << touch->z << ");";
                }
            }
        }
        // Empty when no leap touched, which is what the callers test for; otherwise it lists each
        // touching leap for the failure message.
        return touches.str();
    }

    AssetDatabase* database = nullptr;
    std::vector<Shipped> shipped;
};

TEST_F(ShippedBuildingsTest, EachPieceIsADirectChildWithABodyAColliderAndTheObstacleTag) {
    for (const Shipped& entry : shipped) {
        SCOPED_TRACE(entry.name);
        for (const BuildingController* building : entry.buildings) {
            SCOPED_TRACE(building->name());
            EXPECT_NE(JumpTriggerOf(*entry.instance, *building), nullptr);
            const std::vector<GameObject*> pieces = PiecesOf(*building);
            EXPECT_FALSE(pieces.empty());
            for (const GameObject* piece : pieces) {
                EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr) << piece->name();
                EXPECT_NE(piece->GetComponent<BoxCollider>(), nullptr) << piece->name();
                EXPECT_TRUE(piece->CompareTag("Obstacle")) << piece->name();
            }
        }
        for (const FixedJoint* joint : entry.instance->GetComponentsInChildren<FixedJoint>(true)) {
            EXPECT_NE(joint->connectedBody(), nullptr) << joint->name();
        }
    }
}

TEST_F(ShippedBuildingsTest, EveryBotAngleClearsItFromAnywhereInItsJumpTrigger) {
    const auto settings = database->LoadAsset<OtherSettingsBase>("settings/other");
    ASSERT_NE(settings, nullptr);
    // Gravity points down, so its y is negative; JumpClearance is given the positive strength.
    const JumpClearance jump(*settings, -world().gravity().y);
    for (const Shipped& entry : shipped) {
        for (const BuildingController* building : entry.buildings) {
            SCOPED_TRACE(entry.name + "/" + building->name());
            ASSERT_NE(JumpTriggerOf(*entry.instance, *building), nullptr);
            // With the range the wrong way round the angle loop could run zero times and report no
            // touches, which would look like a pass.
            ASSERT_LE(building->botJumpAngleMin(), building->botJumpAngleMax());
            EXPECT_GE(building->botJumpAngleMin(),
                      static_cast<float>(settings->minMaxRotationJump.x));
            EXPECT_LE(building->botJumpAngleMax(),
                      static_cast<float>(settings->minMaxRotationJump.y));
            const std::string touches = LeapsThatTouch(jump, *entry.instance, *building);
            EXPECT_TRUE(touches.empty()) << touches;
        }
    }
    // A second on, moving buildings have moved and a spinning one has turned its corners
    // towards the racers, reaching farthest along the track.
    Steps(static_cast<int>(1.0f / kStep));
    for (const Shipped& entry : shipped) {
        for (const BuildingController* building : entry.buildings) {
            SCOPED_TRACE(entry.name + "/" + building->name() + " a second on");
            const std::string touches = LeapsThatTouch(jump, *entry.instance, *building);
            EXPECT_TRUE(touches.empty()) << touches;
        }
    }
}

// Racing lines lie 1.8 m apart: only the racer of a building's own lane may take its jump
// trigger for its own building.
TEST_F(ShippedBuildingsTest, OnlyTheRacerOfItsOwnLaneEntersItsJumpTrigger) {
    const auto settings = database->LoadAsset<OtherSettingsBase>("settings/other");
    ASSERT_NE(settings, nullptr);
    // A racer's sideways offset from the building, and whether it should set off the jump trigger.
    struct Lane {
        float x;
        bool enters;
    };
    const Lane lanes[] = {{0.0f, true}, {1.8f, false}, {-1.8f, false}};
    std::vector<std::pair<std::string, std::string>> expected;
    for (const Shipped& entry : shipped) {
        for (const BuildingController* building : entry.buildings) {
            const Collider* trigger = JumpTriggerOf(*entry.instance, *building);
            ASSERT_NE(trigger, nullptr) << entry.name;
            const glm::vec3 root = building->transform().position();
            const float nearZ = TakeOffWindow(*trigger).first;
            for (const Lane& lane : lanes) {
                // The offset is part of the name, as in "@1.800000", so the notices of the balls
                // sent at one building can be told apart.
                const std::string racer =
                    entry.name + "/" + building->name() + "@" + std::to_string(lane.x);
                GameObject& ball =
                    Ball(racer, {root.x + lane.x, settings->rollCapsuleRadius, nearZ - 1.0f},
                         settings->rollCapsuleRadius);
                // This test has no ground; without gravity the ball keeps the height at which it
                // would roll on y 0.
                ball.GetComponent<Rigidbody>()->SetUseGravity(false);
                ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
                Listen(ball);
                expected.push_back({racer + ":TriggerEnter:" + trigger->name() + "@",
                                    lane.enters ? "enters" : "stays out"});
            }
        }
    }
    // The balls of all buildings fly in the same run. Their notices reach lines during these
    // steps, so the checks need a loop of their own afterwards.
    Steps(25);
    for (const auto& check : expected) {
        const std::string& notice = check.first;
        const bool entered = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // rfind at position 0 is a starts-with test. The "@" that ends the notice keeps a
            // trigger "Jump" from matching "Jump2", and the rest of the line is ignored.
            return line.rfind(notice, 0) == 0;
        });
        EXPECT_EQ(entered ? "enters" : "stays out", check.second) << notice;
    }
}

TEST_F(ShippedBuildingsTest, AHeavyBodyBreaksEachApartAndEveryPieceLeavesTheWorld) {
    const float lanes = kLaneWidth * static_cast<float>(shipped.size());
    // With three buildings, lanes is 30: the ground is centred at x 15 with a size of 40, below
    // the buildings at 0, 10 and 20.
    GameObject& ground = Box("ground", {lanes * 0.5f, -0.5f, 0}, {lanes + kLaneWidth, 1, 200});
    // Both lists run parallel to shipped and hold the state before the impact.
    std::vector<int> joints;
    std::vector<std::vector<glm::vec3>> starts;
    for (const Shipped& entry : shipped) {
        joints.push_back(JointsIn(*entry.instance));
        const BuildingController& first = *entry.buildings.front();
        starts.emplace_back();
        float height = 0.0f;
        for (const GameObject* piece : PiecesOf(first)) {
            starts.back().push_back(piece->transform().position());
            height += piece->transform().position().y;
        }
        // The ball flies at the mean height of the pieces, so the first building must have at
        // least one.
        height /= static_cast<float>(starts.back().size());
        // Straight at the middle of the first building, through its jump trigger.
        const glm::vec3 root = first.transform().position();
        GameObject& ball = ThrownBall(
            {root.x, height, TakeOffWindow(*JumpTriggerOf(*entry.instance, first)).first - 2},
            {0, 0, 15});
        ball.GetComponent<SphereCollider>()->SetRadius(0.8f);
        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    Steps(75);
    for (std::size_t index = 0; index < shipped.size(); ++index) {
        const Shipped& entry = shipped[index];
        SCOPED_TRACE(entry.name);
        for (const BuildingController* building : entry.buildings) {
            // Every building of the template must count as touched, although the ball is thrown at
            // the first one.
            EXPECT_TRUE(building->isTouched()) << building->name();
            EXPECT_FALSE(building->isLock()) << building->name();
        }
        const BuildingController& first = *entry.buildings.front();
        if (first.isCustomBuilding()) {
            // It shrinks away whole instead of falling apart.
            EXPECT_EQ(first.transform().localScale(), glm::vec3(0.0f));
            EXPECT_TRUE(first.GetComponentsInChildren<Rigidbody>(true).empty());
            EXPECT_TRUE(first.GetComponentsInChildren<Collider>(true).empty());
            continue;
        }
        // JointsIn leaves out broken joints that are still attached, so the count drops as soon as
        // one gives way.
        EXPECT_LT(JointsIn(*entry.instance), joints[index]);
        const std::vector<GameObject*> pieces = PiecesOf(first);
        int knockedAway = 0;
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            // The comparison adds 1 or 0. Matching by index needs the pieces to be the building's
            // children still, in the same order, after the 75 steps.
            knockedAway +=
                glm::distance(pieces[piece]->transform().position(), starts[index][piece]) > 0.5f;
        }
        EXPECT_GT(knockedAway, 0);
    }
    // With the ground gone, loose pieces can fall past the world's floor.
    engine.Destroy(ground);
    // Shrunk buildings keep their bodiless pieces; every other piece falls out of the world.
    const auto fallingPieces = [&] {
        int left = 0;
        for (const Shipped& entry : shipped) {
            for (const BuildingController* building : entry.buildings) {
                left +=
                    building->isCustomBuilding() ? 0 : static_cast<int>(PiecesOf(*building).size());
            }
        }
        return left;
    };
    // The pieces are counted afresh at each check, and the run ends once none is left; 400 limits
    // the wait.
    EXPECT_TRUE(HeadlessDriver(engine, kStep).RunUntil([&] { return fallingPieces() == 0; }, 400))
        << fallingPieces() << " pieces still above the world's floor";
}

}  // namespace
}  // namespace brickfall::testing
