#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Chunk.h"
#include "game/level/StartLine.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

// A chunk with one building (a trigger box on its root) and, optionally, a separate jump
// trigger beside it.
class ChunkTest : public ::testing::Test {
protected:
    Chunk& NewChunk(bool separateTrigger) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Chunk");
        GameObject& building = engine.CreateGameObject("Building");
        building.transform().SetParent(&root.transform());
        building.AddComponent<BuildingController>();
        buildingTrigger = Trigger(building);
        if (separateTrigger) {
            GameObject& jump = engine.CreateGameObject("JumpTrigger");
            jump.transform().SetParent(&root.transform());
            jumpTrigger = Trigger(jump);
        }
        return *root.AddComponent<Chunk>();
    }

    static BoxCollider* Trigger(GameObject& object) {
        auto* box = object.AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 2, 1.5f});
        return box;
    }

    Engine engine;
    BoxCollider* buildingTrigger = nullptr;
    BoxCollider* jumpTrigger = nullptr;
};

TEST_F(ChunkTest, JumpTriggerDoublesAlongTheTrackPreferringTheSeparateOne) {
    NewChunk(true).ExpandJumpTrigger();
    EXPECT_EQ(jumpTrigger->size(), glm::vec3(4, 2, 3));
    EXPECT_EQ(buildingTrigger->size(), glm::vec3(4, 2, 1.5f));
    NewChunk(false).ExpandJumpTrigger();
    EXPECT_EQ(buildingTrigger->size(), glm::vec3(4, 2, 3));
}

TEST_F(ChunkTest, StarsAddedAfterCreationAreFoundWhenTheChunkHadNone) {
    Chunk& chunk = NewChunk(false);
    ASSERT_TRUE(chunk.powerups().empty());
    GameObject& star = engine.CreateGameObject("Star");
    star.SetTag(Chunk::kStarTag);
    star.transform().SetParent(&chunk.transform());
    chunk.SetPowerupEnabled(false);
    EXPECT_FALSE(star.activeSelf());
    chunk.SetPowerupEnabled(true);
    EXPECT_TRUE(star.activeSelf());
}

class RewardedStartLine : public StartLine {
protected:
    bool IsShowStartRV() const override { return true; }
};

TEST_F(ChunkTest, TapToStartHintHidesOnlyWhenTheStartOffersARewardedVideo) {
    const auto hintAfterStart = [this](auto* line) {
        GameObject& hint = engine.CreateGameObject("Hint");
        auto* mesh = hint.AddComponent<MeshRenderer>();
        line->tapToStart = Ref<GameObject>(hint);
        engine.RunFrame();
        return mesh->enabled();
    };
    EXPECT_TRUE(hintAfterStart(engine.CreateGameObject("Start").AddComponent<StartLine>()));
    EXPECT_FALSE(
        hintAfterStart(engine.CreateGameObject("Rewarded").AddComponent<RewardedStartLine>()));
}

}  // namespace
}  // namespace brickfall::testing
