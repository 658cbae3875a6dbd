/*
 * Builds small chunks in code and checks which trigger box the jump expansion lengthens, that
 * stars added late are still switched, and when the start hint's mesh is turned off. NewChunk
 * assembles the hierarchy within one lifecycle batch and leaves the boxes it made in the fixture's
 * pointers, which a test reads after calling the chunk.
 */
#include <gtest/gtest.h>

#include "characters/ObstacleSeparateJumpTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Chunk.h"
#include "game/level/StartLine.h"
#include "world/BuildingController.h"

namespace brickfall::testing {
namespace {

enum class SeparateTrigger { None, BesideTheBuilding, InsideItsTemplate };

// A chunk with one building (a trigger box on its root) and, optionally, a separate jump
// trigger: beside the building, or with it under a still wrapper as a spinning one has.
class ChunkTest : public ::testing::Test {
protected:
    Chunk& NewChunk(SeparateTrigger separate) {
        // Lives until the function returns, so it spans the whole assembly; the Chunk component
        // comes last, when its children are already in place.
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Chunk");
        Transform* holder = &root.transform();
        if (separate == SeparateTrigger::InsideItsTemplate) {
            GameObject& wrapper = engine.CreateGameObject("Wrapper");
            wrapper.transform().SetParent(holder);
            // From here on the building and the jump trigger become siblings under the wrapper,
            // one level deeper than the chunk's own children.
            holder = &wrapper.transform();
        }
        GameObject& building = engine.CreateGameObject("Building");
        building.transform().SetParent(holder);
        building.AddComponent<BuildingController>();
        buildingTrigger = Trigger(building);
        // With None, jumpTrigger keeps whatever an earlier call stored, so it belongs to the
        // newest chunk only after a call that makes a separate trigger.
        if (separate != SeparateTrigger::None) {
            GameObject& jump = engine.CreateGameObject("JumpTrigger");
            jump.transform().SetParent(holder);
            jumpTrigger = Trigger(jump);
            jump.AddComponent<ObstacleSeparateJumpTrigger>();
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
    for (const auto separate :
         {SeparateTrigger::BesideTheBuilding, SeparateTrigger::InsideItsTemplate}) {
        NewChunk(separate).ExpandJumpTrigger();
        // Only z grows, from 1.5 to 3, and the building's own box keeps its 1.5 while a separate
        // trigger exists.
        EXPECT_EQ(jumpTrigger->size(), glm::vec3(4, 2, 3));
        EXPECT_EQ(buildingTrigger->size(), glm::vec3(4, 2, 1.5f));
    }
    // With no separate trigger the expansion falls back to the building's box.
    NewChunk(SeparateTrigger::None).ExpandJumpTrigger();
    EXPECT_EQ(buildingTrigger->size(), glm::vec3(4, 2, 3));
}

TEST_F(ChunkTest, StarsAddedAfterCreationAreFoundWhenTheChunkHadNone) {
    Chunk& chunk = NewChunk(SeparateTrigger::None);
    // Guards the premise: the star below must be new to a chunk that had found none.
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
        // The hint is set after the component was added, so the line can first act on it in the
        // frame run next.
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
