#include <algorithm>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "tests/world/BuildingFixture.h"
#include "tests/world/JumpClearance.h"

namespace brickfall::testing {
namespace {

constexpr const char* kBuildingsFolder = "templates/buildings";
constexpr float kAngleStep = 0.5f;
constexpr int kTakeOffSamples = 5;

// Every template in the shipped buildings folder, by file name.
std::vector<std::string> ShippedBuildings() {
    std::vector<std::string> names;
    const auto assets = GameAssets::DefaultFolder();
    if (!assets) {
        return names;
    }
    for (const auto& entry : std::filesystem::directory_iterator(*assets / kBuildingsFolder)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One shipped building template, instantiated on real physics with the shipped settings.
class ShippedBuildingTest : public BuildingFixture,
                            public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        engine.random().Seed(11);
        const auto assets = GameAssets::DefaultFolder();
        ASSERT_TRUE(assets.has_value());
        database = &GameAssets::Open(engine, *assets);
        const GameObject* original =
            database->LoadTemplate(std::string(kBuildingsFolder) + "/" + GetParam());
        ASSERT_NE(original, nullptr);
        instance = &Instantiator::Instantiate(*original);
        buildings = instance->GetComponentsInChildren<BuildingController>();
        ASSERT_FALSE(buildings.empty());
    }

    static const BoxCollider* JumpTrigger(const BuildingController& building) {
        for (const BoxCollider* box : building.gameObject().GetComponents<BoxCollider>()) {
            if (box->isTrigger()) {
                return box;
            }
        }
        return nullptr;
    }
    // The stretch of track, along z, where racers take off: the jump trigger's depth.
    static std::pair<float, float> TakeOffWindow(const BoxCollider& trigger) {
        const Transform& root = trigger.transform();
        const glm::vec3 halfDepth{0, 0, trigger.size().z * 0.5f};
        return {root.TransformPoint(trigger.center() - halfDepth).z,
                root.TransformPoint(trigger.center() + halfDepth).z};
    }
    static std::vector<GameObject*> PiecesOf(const BuildingController& building) {
        std::vector<GameObject*> pieces;
        for (Transform* child : building.transform().children()) {
            if (child->gameObject().GetComponent<BuildingPiece>()) {
                pieces.push_back(&child->gameObject());
            }
        }
        return pieces;
    }
    int JointsLeft() const {
        return static_cast<int>(instance->GetComponentsInChildren<FixedJoint>(true).size());
    }
    int PiecesLeft() const {
        return static_cast<int>(instance->GetComponentsInChildren<BuildingPiece>(true).size());
    }

    AssetDatabase* database = nullptr;
    GameObject* instance = nullptr;
    std::vector<BuildingController*> buildings;
};

TEST_P(ShippedBuildingTest, EachPieceIsADirectChildWithABodyAColliderAndTheObstacleTag) {
    for (const BuildingController* building : buildings) {
        SCOPED_TRACE(building->name());
        EXPECT_NE(JumpTrigger(*building), nullptr);
        const std::vector<GameObject*> pieces = PiecesOf(*building);
        EXPECT_FALSE(pieces.empty());
        for (const GameObject* piece : pieces) {
            EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr) << piece->name();
            EXPECT_NE(piece->GetComponent<BoxCollider>(), nullptr) << piece->name();
            EXPECT_TRUE(piece->CompareTag("Obstacle")) << piece->name();
        }
    }
    for (const FixedJoint* joint : instance->GetComponentsInChildren<FixedJoint>(true)) {
        EXPECT_NE(joint->connectedBody(), nullptr) << joint->name();
    }
}

TEST_P(ShippedBuildingTest, EveryBotAngleClearsItFromAnywhereInItsJumpTrigger) {
    const auto settings = database->LoadAsset<OtherSettingsBase>("settings/other");
    ASSERT_NE(settings, nullptr);
    const JumpClearance jump(*settings, -world().gravity().y);
    const std::vector<JumpClearance::Box> pieces = JumpClearance::PiecesOf(*instance);
    for (const BuildingController* building : buildings) {
        SCOPED_TRACE(building->name());
        const BoxCollider* trigger = JumpTrigger(*building);
        ASSERT_NE(trigger, nullptr);
        const float lowest = building->botJumpAngleMin();
        const float highest = building->botJumpAngleMax();
        ASSERT_LE(lowest, highest);
        EXPECT_GE(lowest, static_cast<float>(settings->minMaxRotationJump.x));
        EXPECT_LE(highest, static_cast<float>(settings->minMaxRotationJump.y));
        const auto [nearZ, farZ] = TakeOffWindow(*trigger);
        const glm::vec3 root = building->transform().position();
        const float pastZ = JumpClearance::FarEndOf(*building);
        std::ostringstream touches;
        for (float angle = lowest; angle <= highest + kAngleStep * 0.5f; angle += kAngleStep) {
            for (int sample = 0; sample < kTakeOffSamples; ++sample) {
                const float z = nearZ + (farZ - nearZ) * sample / (kTakeOffSamples - 1);
                const float leap = std::min(angle, highest);
                if (const auto touch = jump.FirstTouch(pieces, leap, {root.x, root.y, z}, pastZ)) {
                    touches << " " << leap << " deg from z " << z << " touches at (" << touch->y
                            << ", " << touch->z << ");";
                }
            }
        }
        EXPECT_TRUE(touches.str().empty()) << touches.str();
    }
}

TEST_P(ShippedBuildingTest, AHeavyBodyBreaksItApartAndEveryPieceLeavesTheWorld) {
    GameObject& ground = Ground();
    const int joints = JointsLeft();
    const BuildingController& first = *buildings.front();
    std::vector<GameObject*> pieces = PiecesOf(first);
    std::vector<glm::vec3> starts;
    float height = 0.0f;
    for (const GameObject* piece : pieces) {
        starts.push_back(piece->transform().position());
        height += starts.back().y / static_cast<float>(pieces.size());
    }
    // Straight at the middle of the first building, through its jump trigger.
    const glm::vec3 root = first.transform().position();
    GameObject& ball =
        ThrownBall({root.x, height, TakeOffWindow(*JumpTrigger(first)).first - 2}, {0, 0, 15});
    ball.GetComponent<SphereCollider>()->SetRadius(0.8f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(75);
    for (const BuildingController* building : buildings) {
        EXPECT_TRUE(building->isTouched()) << building->name();
        EXPECT_FALSE(building->isLock()) << building->name();
    }
    if (first.isCustomBuilding()) {
        // It shrinks away whole instead of falling apart.
        EXPECT_EQ(first.transform().localScale(), glm::vec3(0.0f));
        EXPECT_TRUE(first.GetComponentsInChildren<Rigidbody>(true).empty());
        EXPECT_TRUE(first.GetComponentsInChildren<Collider>(true).empty());
        return;
    }
    EXPECT_LT(JointsLeft(), joints);
    int knockedAway = 0;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        knockedAway += glm::distance(pieces[index]->transform().position(), starts[index]) > 0.5f;
    }
    EXPECT_GT(knockedAway, 0);
    engine.Destroy(ground);
    EXPECT_TRUE(HeadlessDriver(engine, kStep).RunUntil([&] { return PiecesLeft() == 0; }, 400))
        << PiecesLeft() << " pieces still above the world's floor";
}

INSTANTIATE_TEST_SUITE_P(Buildings, ShippedBuildingTest, ::testing::ValuesIn(ShippedBuildings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace brickfall::testing
