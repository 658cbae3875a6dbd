// What a death leaves for a revive: where a racer comes back after a hole, who waits for a
// revive offer, and the OnDead event.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/RacerRevival.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// Where a racer died, the hole it fell into, whether a revive offer was taken, and where it must
// come back.
struct PutBackCase {
    const char* name;
    glm::vec3 racer;
    glm::vec3 hole;
    bool fromReviveOffer;
    glm::vec3 expected;
};

// spawnDistanceFromHoles is (0, -3.5, -12) by default; a taken revive offer (0, 5, 2.5).
TEST(RacerRevivalPutBack, ARacerComesBackOnItsOwnLaneAtTheHolesHeightAndTrackPosition) {
    const OtherSettingsBase defaults;
    OtherSettingsBase tuned;
    tuned.spawnDistanceFromHoles = {7, 1, 4};
    // Only x comes from the racer; y and z are the hole's plus the offset. In the first case -1 -
    // 3.5 = -4.5 and 40 - 12 = 28, in the second -1 + 5 = 4 and 40 + 2.5 = 42.5. The racer's own
    // height and track position play no part.
    const PutBackCase cases[] = {
        {"bot or early level", {1.5f, -3, 39}, {0, -1, 40}, false, {1.5f, -4.5f, 28}},
        {"after a revive offer", {1.5f, -3, 39}, {0, -1, 40}, true, {1.5f, 4, 42.5f}},
        {"the lane is the racer's, not the hole's", {-2, 0, 0}, {9, 0, 10}, false, {-2, -3.5f, -2}},
    };
    for (const PutBackCase& c : cases) {
        EXPECT_EQ(RacerRevival::PutBackPosition(c.racer, c.hole, c.fromReviveOffer, defaults),
                  c.expected)
            << c.name;
    }
    // The tuned offset (7, 1, 4) gives 2 + 1 = 3 and 20 + 4 = 24, while x stays 3 and not 10.
    EXPECT_EQ(RacerRevival::PutBackPosition({3, 0, 0}, {0, 2, 20}, false, tuned),
              glm::vec3(3, 3, 24))
        << "the tuning's x is ignored";
    // The same tuning with an offer taken gives 2 + 5 = 7 and 20 + 2.5 = 22.5, the fixed offset
    // once more.
    EXPECT_EQ(RacerRevival::PutBackPosition({3, 0, 0}, {0, 2, 20}, true, tuned),
              glm::vec3(3, 7, 22.5f))
        << "an offer ignores the tuning";
}

// A hole trigger, and the player's progress as the revive rule reads it.
class RacerRevivalTest : public PhysicsFixture {
protected:
    RacerRevivalTest() {
        // The platform services get a temporary folder as their path, so progress kept from one
        // run does not decide another.
        PlatformServices::Install(engine, data.path());
        ServiceLocator::Instance(engine);
        players = ServiceLocator::AddSystem<PlayerDataSystem>(engine);
        hole = Box("Hole", {0, -1, 40}, {4, 1, 4}).GetComponent<Collider>();
        hole->SetIsTrigger(true);
        // This handler is there in every test and was added first, so each death puts "first"
        // ahead of what other handlers write.
        revival.SubscribeOnDead([this] { deaths.push_back("first"); });
    }

    TemporaryFolder data;
    PlayerDataSystem* players = nullptr;
    Collider* hole = nullptr;
    RacerRevival revival;
    std::vector<std::string> deaths;
};

TEST_F(RacerRevivalTest, OnlyThePlayerPastLevelThreeWaitsForARevive) {
    GameObject& racer = engine.CreateGameObject("Racer");
    // Levels 3 and 4 mark the edge of the rule. The untagged cases show that a level high enough
    // is not sufficient without the player's tag.
    const struct {
        const char* tag;
        int level;
        bool waits;
    } cases[] = {{"Player", 3, false},
                 {"Player", 4, true},
                 {"Player", 12, true},
                 {"Untagged", 4, false},
                 {"Untagged", 1, false}};
    for (const auto& c : cases) {
        racer.SetTag(c.tag);
        players->PlayerDataBase().Level = c.level;
        EXPECT_EQ(RacerRevival::IsReviveMode(racer), c.waits) << c.tag << " on level " << c.level;
    }
    ServiceLocator::RemoveSystem<PlayerDataSystem>(engine);
    Steps(1);
    // The last case left the object untagged, which alone gives false. With the tag back, the
    // missing tag can no longer be the reason for the answer.
    racer.SetTag("Player");
    EXPECT_FALSE(RacerRevival::IsReviveMode(racer)) << "without progress there is no offer";
}

TEST_F(RacerRevivalTest, EachDeathRemembersWhatTheReviveUndoesAndSaysSo) {
    revival.DiedInHole(*hole);
    EXPECT_TRUE(revival.deadFromHole());
    EXPECT_EQ(revival.lastHole(), hole);
    // The second death overwrites the first: a revive after it must not put the racer back at the
    // old hole. OnDead is raised for both kinds of death.
    revival.DiedKnockedDown();
    EXPECT_FALSE(revival.deadFromHole());
    EXPECT_EQ(deaths, (std::vector<std::string>{"first", "first"}));
}

TEST_F(RacerRevivalTest, AHoleThatIsGoneReadsAsNone) {
    revival.DiedInHole(*hole);
    engine.DestroyImmediate(hole->gameObject());
    // How the racer died and which hole it was are kept apart. A caller that sees deadFromHole()
    // must still check lastHole() for null.
    EXPECT_TRUE(revival.deadFromHole());
    EXPECT_EQ(revival.lastHole(), nullptr);
}

TEST_F(RacerRevivalTest, AHandlerMayLeaveWhileOnDeadIsRaised) {
    // Declared before the handler and captured by reference, because the id is known only once
    // SubscribeOnDead has returned, and the handler needs it later to remove itself.
    int leaving = 0;
    leaving = revival.SubscribeOnDead([&] {
        deaths.push_back("leaving");
        revival.UnsubscribeOnDead(leaving);
    });
    const int last = revival.SubscribeOnDead([&] { deaths.push_back("last"); });
    revival.DiedKnockedDown();
    // Removing a handler in the middle of the call must not skip the one after it, so "last" still
    // has to appear.
    EXPECT_EQ(deaths, (std::vector<std::string>{"first", "leaving", "last"}));
    revival.UnsubscribeOnDead(last);
    revival.DiedInHole(*hole);
    // Both later handlers are gone by now, so the second death adds just one entry.
    EXPECT_EQ(deaths, (std::vector<std::string>{"first", "leaving", "last", "first"}));
}

}  // namespace
}  // namespace brickfall::testing
