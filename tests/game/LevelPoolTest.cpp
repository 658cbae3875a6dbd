/*
 * Checks that pooled buildings, chunks and whole levels come back from the pool as their templates
 * made them. Most cases spawn an instance, record its state, disturb it by breaking, painting or
 * moving on, release it, spawn again and compare with the record. An instance that can't be
 * restored must instead be destroyed and dropped from its pool. Frames are run between the steps
 * so that the engine and physics take up each change before it is read.
 */
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "app/LevelPreview.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/LevelController.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

constexpr const char* kBuilding = "templates/buildings/archway";
// A chunk whose building shrinks away once broken.
constexpr const char* kCustomChunk = "templates/chunks/custom";

// How a building's parts stand: each object's local pose and active flag, each body's kind
// and motion, each joint's state, in hierarchy order.
struct BuildingState {
    std::vector<std::string> lines;

    // Writes one text line per object, so comparing two states also catches a missing, added or
    // reordered part. The root's own pose is included, so states can only match between spawns at
    // the same place.
    static BuildingState Of(const GameObject& building) {
        BuildingState state;
        building.ForEachInHierarchy([&](GameObject& object) {
            std::ostringstream line;
            const Transform& pose = object.transform();
            line << object.name() << (object.activeSelf() ? " on " : " off ");
            for (int axis = 0; axis < 3; ++axis) {
                line << Rounded(pose.localPosition()[axis]) << ' ';
            }
            for (int axis = 0; axis < 4; ++axis) {
                line << Rounded(pose.localRotation()[axis]) << ' ';
            }
            if (const Rigidbody* body = object.GetComponent<Rigidbody>()) {
                // Only the lengths of the velocities are kept: enough to tell a still body from a
                // moving one, but not its direction.
                line << (body->isKinematic() ? "kinematic " : "dynamic ")
                     << Rounded(glm::length(body->velocity())) << ' '
                     << Rounded(glm::length(body->angularVelocity()));
            }
            for (const FixedJoint* joint : object.GetComponents<FixedJoint>()) {
                line << (joint->isBroken() ? " broken" : " joined");
            }
            state.lines.push_back(line.str());
        });
        return state;
    }
    // Keeps three decimals, so 1.2344 becomes 1.234 and tiny physics differences mostly don't show
    // up in the text comparison.
    static float Rounded(float value) { return std::round(value * 1000.0f) / 1000.0f; }
};

// The shipped assets and tuning (buildings asleep until a racer nears), with a pool.
class LevelPoolTest : public ::testing::Test {
protected:
    LevelPoolTest() {
        AssetDatabase& database = GameAssets::Open(engine, BRICKFALL_SOURCE_ASSETS);
        ServiceLocator::Instance(engine);
        pools = ServiceLocator::AddSystem<PoolSystem>(engine);
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>(
                LevelPreview::kOtherSettings,
                database.LoadAsset<OtherSettingsBase>(LevelPreview::kOtherSettings));
        // Either template can be null if it doesn't load, so the tests assert on the one they use
        // before they dereference it.
        building = database.LoadTemplate(kBuilding);
        customChunk = database.LoadTemplate(kCustomChunk);
    }

    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }
    // Counts the constraints of the whole physics world, not of one building, so it only speaks
    // for a building while nothing else with joints is spawned.
    int Constraints() { return PhysicsWorld::Of(engine).native().getNumConstraints(); }

    // Every object under the level, by name and world position, in hierarchy order.
    static std::vector<std::string> Layout(const LevelController& level) {
        std::vector<std::string> layout;
        level.gameObject().ForEachInHierarchy([&](GameObject& object) {
            const glm::vec3 at = object.transform().position();
            std::ostringstream line;
            line << object.name() << ' ' << BuildingState::Rounded(at.x) << ' '
                 << BuildingState::Rounded(at.y) << ' ' << BuildingState::Rounded(at.z);
            layout.push_back(line.str());
        });
        return layout;
    }

    LevelController* Lay(int levelId) {
        // Reseeding before each lay makes the random choices repeat; otherwise a second lay would
        // carry on from where the first left the generator and could pick other parts.
        engine.random().Seed(1);
        std::ostringstream err;
        LevelController* level = LevelPreview::Lay(engine, levelId, err);
        // An ASSERT can't be used in a function that returns a value, so callers must check the
        // result for null themselves.
        EXPECT_NE(level, nullptr) << err.str();
        return level;
    }

    // Declared before the engine, so it is built first and destroyed last, and is still there
    // while the engine shuts down.
    CapturingLogSink quiet;
    Engine engine;
    PoolSystem* pools = nullptr;
    GameObject* building = nullptr;
    GameObject* customChunk = nullptr;
};

TEST_F(LevelPoolTest, ABuildingBrokenInARaceComesBackWholeLockedAndAsleep) {
    ASSERT_NE(building, nullptr);
    const glm::vec3 at(0, 0, 10);
    const glm::quat upright(1, 0, 0, 0);
    GameObject* instance = pools->Spawn(*building, at, upright);
    auto* controller = instance->GetComponent<BuildingController>();
    Frames(1);
    // Two records are needed, as the building must come back asleep first and then match its awake
    // state once woken again.
    const BuildingState asleep = BuildingState::Of(*instance);
    ASSERT_FALSE(controller->isBuildingActive()) << "the shipped tuning keeps it asleep";
    // A racer nears: it wakes with its bodies and joints in the world.
    controller->SetBuildingActive(true);
    Frames(1);
    const BuildingState awake = BuildingState::Of(*instance);
    const int joints = Constraints();
    // Without joints in the world here, the later comparison of joint counts would prove nothing.
    ASSERT_GT(joints, 0);

    controller->Touch();
    for (Rigidbody* body : instance->GetComponentsInChildren<Rigidbody>()) {
        body->AddForce({0, 20, 40}, ForceMode::Impulse);
    }
    Frames(30);
    int broken = 0;
    for (const FixedJoint* joint : instance->GetComponentsInChildren<FixedJoint>(true)) {
        broken += joint->isBroken() ? 1 : 0;
    }
    // This and the next check stop the test if the push did no harm, since an undamaged building
    // would pass the comparisons after the respawn anyway.
    ASSERT_GT(broken, 0) << "the push should break the building";
    ASSERT_NE(BuildingState::Of(*instance).lines, awake.lines);

    pools->Release(*instance);
    GameObject* again = pools->Spawn(*building, at, upright);
    // As it is the same instance, the controller pointer taken before the release can still be
    // used below.
    EXPECT_EQ(again, instance) << "the same instance comes back, not a new one";
    Frames(1);
    EXPECT_EQ(BuildingState::Of(*again).lines, asleep.lines);
    EXPECT_TRUE(controller->isLock());
    EXPECT_FALSE(controller->isTouched());
    EXPECT_FALSE(controller->isBuildingActive());
    EXPECT_EQ(Constraints(), 0) << "asleep: nothing of it in the world";
    controller->SetBuildingActive(true);
    Frames(1);
    EXPECT_EQ(BuildingState::Of(*again).lines, awake.lines) << "whole, still and locked";
    EXPECT_EQ(Constraints(), joints) << "with every joint";
    // One instance served both spawns, so the pool counts one, not two.
    EXPECT_EQ(pools->PoolOf(*building)->Count(), 1);
}

TEST_F(LevelPoolTest, APaintedBuildingComesBackInItsTemplatesMaterials) {
    ASSERT_NE(building, nullptr);
    GameObject* instance = pools->Spawn(*building);
    // Queries the renderers afresh on each call; the hierarchy order must stay the same for the
    // two material lists to line up.
    const auto renderers = [&] { return instance->GetComponentsInChildren<MeshRenderer>(true); };
    std::vector<std::shared_ptr<Material>> made;
    for (const MeshRenderer* mesh : renderers()) {
        // Holding the shared pointers keeps the first materials alive, so a new material can't
        // turn up at an old address and pass for one of them.
        made.push_back(mesh->sharedMaterial());
    }
    ASSERT_FALSE(made.empty());
    instance->GetComponent<BuildingController>()->ChangeMaterial(Material::Create());
    ASSERT_NE(renderers().front()->sharedMaterial(), made.front()) << "the paint did not take";

    pools->Release(*instance);
    ASSERT_EQ(pools->Spawn(*building), instance);
    std::vector<std::shared_ptr<Material>> back;
    for (const MeshRenderer* mesh : renderers()) {
        back.push_back(mesh->sharedMaterial());
    }
    // Shared pointers compare by address, so the very same material objects must be back, not
    // equal copies.
    EXPECT_EQ(back, made) << "a zone without its own paint would show the last zone's";
}

// A bot breaks the kiosk of a pooled chunk far behind the player: the building leaves play at
// once, no fade is started on it, switched off as it is, and it comes back whole.
TEST_F(LevelPoolTest, ACustomBuildingBrokenFarBehindThePlayerLeavesPlayAndComesBackWhole) {
    ASSERT_NE(customChunk, nullptr);
    const glm::vec3 at(0, 0, 10);
    const glm::quat upright(1, 0, 0, 0);
    GameObject* chunk = pools->Spawn(*customChunk, at, upright);
    auto* kiosk = chunk->GetComponentInChildren<BuildingController>();
    ASSERT_TRUE(kiosk && kiosk->isCustomBuilding());
    GameObject& player = engine.CreateGameObject("Player");
    // Puts the player 5 units beyond the distance at which a building counts as far behind, with
    // the building at z 10.
    player.transform().SetPosition(at +
                                   glm::vec3(0, 0, BuildingController::kBehindPlayerDistance + 5));
    kiosk->SetPlayer(&player);
    Frames(1);

    kiosk->Touch();
    // Leaves a second's worth or so of frames for a wrongly started fade to run and log its error.
    Frames(60);
    EXPECT_FALSE(kiosk->gameObject().activeSelf());
    EXPECT_THAT(quiet.Texts(LogLevel::Error), ::testing::IsEmpty());

    pools->Release(*chunk);
    EXPECT_EQ(pools->Spawn(*customChunk, at, upright), chunk);
    Frames(1);
    EXPECT_TRUE(kiosk->gameObject().activeSelf());
    EXPECT_TRUE(kiosk->isLock());
    EXPECT_FALSE(kiosk->isTouched());
    // A shrink that had begun and was not undone would leave a scale below 1.
    EXPECT_EQ(kiosk->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(kiosk->GetComponentsInChildren<Rigidbody>(true).empty());
}

TEST_F(LevelPoolTest, AnInstanceThatLostAPartIsDestroyedOnReturnAndLeavesThePool) {
    ASSERT_NE(building, nullptr);
    // A Ref turns false once its object is destroyed, which the check below relies on; a raw
    // pointer would be left dangling.
    const Ref<GameObject> instance(pools->Spawn(*building));
    Frames(1);
    // Taking a body away leaves the instance unlike its template, which is something a reset of
    // poses and flags can't mend.
    engine.DestroyImmediate(*instance->GetComponentInChildren<Rigidbody>(true));
    pools->Release(*instance);
    Frames(1);
    EXPECT_FALSE(instance) << "destroyed, as it can't be put back as made";
    EXPECT_EQ(pools->PoolOf(*building)->Count(), 0);
    GameObject* fresh = pools->Spawn(*building);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pools->PoolOf(*building)->Count(), 1);
    // Destroyed directly, without a Release, so the pool has to drop the instance by itself, from
    // its used items as well.
    engine.DestroyImmediate(*fresh);
    EXPECT_EQ(pools->PoolOf(*building)->Count(), 0) << "a destroyed instance leaves its pool";
    EXPECT_EQ(pools->PoolOf(*building)->CountUsedItems(), 0);
}

TEST_F(LevelPoolTest, ARelaunchedLevelLaysTheSameTrackFromPooledParts) {
    constexpr int kLevel = 1;
    LevelController* first = Lay(kLevel);
    ASSERT_NE(first, nullptr);
    Frames(1);
    const std::vector<std::string> laid = Layout(*first);
    std::vector<Ref<GameObject>> parts;
    first->gameObject().ForEachInHierarchy([&](GameObject& object) {
        // Holds is true only while a part is out in use: after the return below it must be false
        // although the part still exists.
        if (pools->Holds(object)) {
            parts.emplace_back(object);
        }
    });
    ASSERT_FALSE(parts.empty());
    // The parts hang under the level, so they must go back to the pools before the level object is
    // destroyed, or they would be destroyed with it.
    first->ReturnPiecesToPool();
    engine.DestroyImmediate(first->gameObject());
    for (const Ref<GameObject>& part : parts) {
        ASSERT_TRUE(part) << "returned parts are kept";
        EXPECT_FALSE(pools->Holds(*part));
    }

    LevelController* second = Lay(kLevel);
    ASSERT_NE(second, nullptr);
    Frames(1);
    EXPECT_EQ(Layout(*second), laid);
    int reused = 0;
    for (const Ref<GameObject>& part : parts) {
        // The part is tested first, as a destroyed one can't be dereferenced. The sum must reach
        // the full count, so each part recorded from the first level has to be in use again.
        reused += part && pools->Holds(*part) ? 1 : 0;
    }
    EXPECT_EQ(reused, static_cast<int>(parts.size())) << "every part comes from the pools";
}

}  // namespace
}  // namespace brickfall::testing
