#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/CapturingLogSink.h"
#include "framework/aspects/AspectManager.h"
#include "framework/aspects/Aspects.h"
#include "framework/aspects/ProximitySense.h"
#include "tests/framework/update/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kRange = 5.0f;

// The shipped example: a watchtower's proximity sense looks for enemies within 5 m while
// a raider drives through and a scout and a crate (not an enemy) stay put.
class WatchtowerExampleTest : public ::testing::Test {
protected:
    WatchtowerExampleTest() : scene("examples/aspects/scenes/watchtower") {}

    // The asset as the scene's files name it: the same loaded instance.
    AssetRef<AspectType> Aspect(const std::string& path) {
        return {path, AssetDatabase::Of(scene.engine)->LoadAsset<AspectType>(path)};
    }
    float DistanceOf(const Ref<GameObject>& object) {
        return glm::distance(object->transform().position(),
                             scene.Object("Outpost/Watchtower").transform().position());
    }

    CapturingLogSink log;
    ExampleScene scene;
};

TEST_F(WatchtowerExampleTest, TheRaiderEntersStaysAndLeavesTheWatchtowersRangeOnce) {
    auto* sense = scene.Object("Outpost/Watchtower").GetComponent<ProximitySense>();
    ASSERT_NE(sense, nullptr);
    std::vector<std::string> reports;
    std::vector<float> enterDistances;
    std::vector<float> exitDistances;
    int stays = 0;
    sense->OnEnterDetection = [&](const Ref<GameObject>& object) {
        reports.push_back("enter:" + object->name());
        enterDistances.push_back(DistanceOf(object));
    };
    sense->OnStayDetection = [&](const Ref<GameObject>&) { ++stays; };
    sense->OnExitDetection = [&](const Ref<GameObject>& object) {
        reports.push_back("exit:" + object->name());
        exitDistances.push_back(DistanceOf(object));
    };
    scene.Frames(5 * 60);  // the raider crosses the 10 m of range in 2.5 s

    EXPECT_THAT(reports, ElementsAre("enter:Raider", "exit:Raider"));
    ASSERT_EQ(enterDistances.size(), 1u);
    EXPECT_LE(enterDistances[0], kRange);
    ASSERT_EQ(exitDistances.size(), 1u);
    EXPECT_GT(exitDistances[0], kRange);
    // About every 0.1 s (seven frames) for the 2.5 s in range.
    EXPECT_GT(stays, 15);
    EXPECT_LT(stays, 25);
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

TEST_F(WatchtowerExampleTest, TheEnemyAspectListsTheRaiderAndTheScoutFromTheirCreation) {
    const AssetRef<AspectType> enemy = Aspect("examples/aspects/enemy");
    const auto enemies = AspectManager::Of(scene.engine).GetObjectsWithAspect(enemy);
    ASSERT_NE(enemies, nullptr);
    std::vector<std::string> names;
    for (const Ref<GameObject>& listed : *enemies) {
        names.push_back(listed->name());
    }
    EXPECT_THAT(names, ElementsAre("Raider", "Scout"));
    const auto* crate = scene.Object("Outpost/Crate").GetComponent<Aspects>();
    EXPECT_TRUE(crate->HasAspect(Aspect("examples/aspects/pickup")));
    EXPECT_FALSE(crate->HasAspect(enemy));
}

}  // namespace
}  // namespace brickfall::testing
