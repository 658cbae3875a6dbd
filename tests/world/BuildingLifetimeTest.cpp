/*
 * Drives a building at a fixed z with racers set at measured distances along z, then steps the
 * engine and looks at whether the building has been removed, hidden or put to sleep. The limits
 * are pinned from both sides: one distance where nothing happens yet and a slightly larger or
 * smaller one where it does. Optimisation settings, when a test wants them, go in before the wall
 * is built. Removal is read through a Ref, since a plain reference would dangle once the object is
 * destroyed.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/settings/OtherSettingsSystem.h"
#include "framework/ServiceLocator.h"
#include "tests/world/BuildingFixture.h"
#include "world/BuildingWithEarlyDelete.h"

namespace brickfall::testing {
namespace {

constexpr float kBuildingZ = 10.0f;

// A building at z = 10 with the player (and optionally racers) placed along the track.
class BuildingLifetimeTest : public BuildingFixture {
protected:
    // Positive passedBy puts the racer beyond the building, negative short of it: -28 gives z =
    // -18.
    GameObject& Racer(const std::string& name, float passedBy) {
        GameObject& racer = engine.CreateGameObject(name);
        racer.transform().SetPosition({0, 0, kBuildingZ + passedBy});
        return racer;
    }
    // Installs default-constructed settings as a system. Tests that skip this call get a building
    // that keeps its pieces active however far away the player is.
    void UseOptimisationMode() {
        ServiceLocator::Instance(engine);
        auto* system = ServiceLocator::AddSystem<OtherSettingsSystem>(engine);
        system->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", std::make_shared<OtherSettingsBase>());
    }
    static void Place(GameObject& racer, float passedBy) {
        racer.transform().SetPosition({0, 0, kBuildingZ + passedBy});
    }
    // Looks at the first piece as a sample; front() needs a non-empty list, so a wall must exist
    // before this is called.
    bool PiecesActive() const { return pieces.front()->activeSelf(); }
};

struct PassCase {
    float passedBy;
    bool removed;
};

class BuildingBehindPlayerTest : public BuildingLifetimeTest,
                                 public ::testing::WithParamInterface<PassCase> {};

TEST_P(BuildingBehindPlayerTest, TouchFarBehindThePlayerRemovesTheBuilding) {
    BuildingController& building = Wall(1, 1);
    const Ref<GameObject> root(&building.gameObject());
    building.SetPlayer(&Racer("player", GetParam().passedBy));
    building.Touch();
    Steps(1);
    EXPECT_EQ(root.Get() == nullptr, GetParam().removed);
}

// The player stands at z = 20 and then 20.5, so exactly 10 units past is still too near for
// removal.
INSTANTIATE_TEST_SUITE_P(Distances, BuildingBehindPlayerTest,
                         ::testing::Values(PassCase{10.0f, false}, PassCase{10.5f, true}));

class TutorialBuildingTest : public BuildingLifetimeTest,
                             public ::testing::WithParamInterface<PassCase> {};

TEST_P(TutorialBuildingTest, GoesOnceThePlayerIsPastIt) {
    BuildingController& building = Wall(1, 1);
    const Ref<GameObject> root(&building.gameObject());
    building.MarkAsTutorialBuilding();
    building.SetPlayer(&Racer("player", GetParam().passedBy));
    // There is no Touch here: passing a tutorial building is enough to remove it, and at half the
    // distance the touched one needs.
    Steps(2);
    EXPECT_EQ(root.Get() == nullptr, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Distances, TutorialBuildingTest,
                         ::testing::Values(PassCase{5.0f, false}, PassCase{5.5f, true}));

TEST_F(BuildingLifetimeTest, EarlyDeleteMarksItsBuildingAsTutorialWhenEnabled) {
    BuildingController& building = Wall(1, 1);
    GameObject& marker = engine.CreateGameObject("EarlyDelete");
    // Inactive while it is set up, so that the component is first enabled after SetBuilding has
    // given it its building.
    marker.SetActive(false);
    marker.AddComponent<BuildingWithEarlyDelete>()->SetBuilding(&building);
    EXPECT_FALSE(building.isTutorialBuilding());
    marker.SetActive(true);
    EXPECT_TRUE(building.isTutorialBuilding());
}

TEST_F(BuildingLifetimeTest, OutsideOptimisationModeStaysActiveAndVisible) {
    BuildingController& building = Wall(1, 1);
    building.SetPlayer(&Racer("player", -100.0f));
    Steps(2);
    EXPECT_TRUE(PiecesActive());
    EXPECT_TRUE(building.isBuildingVisible());
}

TEST_F(BuildingLifetimeTest, OptimisedBuildingWakesWhenThePlayerComesNear) {
    UseOptimisationMode();
    BuildingController& building = Wall(1, 1);
    // 28 units away is asleep and 27.5 is awake, so the wake distance lies between the two.
    GameObject& player = Racer("player", -28.0f);
    building.SetPlayer(&player);
    Steps(2);
    EXPECT_FALSE(PiecesActive());
    EXPECT_FALSE(building.isBuildingVisible());
    Place(player, -27.5f);
    Steps(2);
    EXPECT_TRUE(PiecesActive());
    EXPECT_TRUE(building.isBuildingVisible());
}

TEST_F(BuildingLifetimeTest, WokenByAnOwnerItStaysHiddenUntilThePlayerComes) {
    UseOptimisationMode();
    BuildingController& building = Wall(1, 1);
    building.SetPlayer(&Racer("player", -40.0f));
    // The bot is near enough to wake the pieces, but the player at 40 units is not near enough to
    // show them; visibility follows the player, not the owners.
    building.SetOwners({&Racer("bot", -20.0f)});
    Steps(2);
    EXPECT_TRUE(PiecesActive());
    EXPECT_FALSE(building.isBuildingVisible());
}

TEST_F(BuildingLifetimeTest, PassedBuildingHidesWhileAnOwnerLagsThenGoesWithItsChunk) {
    UseOptimisationMode();
    GameObject& chunk = engine.CreateGameObject("Chunk");
    const Ref<GameObject> chunkRef(&chunk);
    BuildingController& building = Wall(1, 1);
    building.transform().SetParent(&chunk.transform());
    GameObject& player = Racer("player", 0.0f);
    GameObject& bot = Racer("bot", 19.0f);
    building.SetPlayer(&player);
    building.SetOwners({&bot});
    Steps(2);
    // The player is now 21 past and the bot still 19 past, so the building hides but its chunk has
    // to stay for the bot.
    Place(player, 21.0f);
    Steps(1);
    EXPECT_FALSE(building.isBuildingVisible());
    EXPECT_NE(chunkRef.Get(), nullptr);
    // With the bot at 20.5 both racers are far enough past, and the parent chunk goes, not just
    // the building.
    Place(bot, 20.5f);
    Steps(1);
    EXPECT_EQ(chunkRef.Get(), nullptr);
}

}  // namespace
}  // namespace brickfall::testing
