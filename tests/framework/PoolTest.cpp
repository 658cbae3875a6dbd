/*
 * Checks a round-robin pool of items and the PoolSystem that keeps such pools of game objects, one
 * per prefab. The first group works on plain ints from a counting factory, so an item's value
 * tells when it was made and a wrong search order shows up as a wrong number. The second group
 * runs a whole Engine: it warms, spawns and releases copies of an inactive template, then reads
 * counts, activation state and captured log texts. Warnings and errors are matched word for word,
 * so changing a message breaks these tests too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/ObjectPool.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// Items are the order in which the factory made them.
class ObjectPoolTest : public ::testing::Test {
protected:
    // The factory captures the fixture, so pools made in one test share the counter: a second pool
    // continues the numbering where the first one stopped. The fixture must outlive the pools.
    ObjectPool<int> MakePool(int size) {
        return ObjectPool<int>([this] { return made++; }, size);
    }
    // The value the next made item gets, and so also the number of items made so far.
    int made = 0;
    CapturingLogSink log;
};

// The search starts one past the last index handed out, which begins at 0. With three items it
// therefore visits 1, 2 and then wraps to 0. Requests four and five find nothing free and make
// items 3 and 4, one at a time, so the pool ends at five rather than doubling.
TEST_F(ObjectPoolTest, HandsOutOneTwoZeroThenGrowsByOne) {
    ObjectPool<int> pool = MakePool(3);
    std::vector<int> handed;
    for (int request = 0; request < 5; ++request) {
        handed.push_back(pool.GetItem());
    }
    EXPECT_THAT(handed, ElementsAre(1, 2, 0, 3, 4));
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(pool.CountUsedItems(), 5);
}

TEST_F(ObjectPoolTest, FreedItemIsFoundByTheNextRoundRobinSearch) {
    ObjectPool<int> pool = MakePool(3);
    pool.GetItem();
    pool.GetItem();
    pool.GetItem();  // lastIndex now 0
    pool.ReleaseItem(0);
    // The search starts at index 1, passes 1 and 2 as in use and wraps to the freed 0. The count
    // of 3 below shows that nothing was made.
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.Count(), 3);
    // The first pool used up values 0 to 2, so the single item here is 3. The pool of size 0 makes
    // nothing up front and its first request yields 4.
    EXPECT_EQ(MakePool(1).GetItem(), 3) << "a pool of one hands out its only item";
    EXPECT_EQ(MakePool(0).GetItem(), 4) << "an empty pool makes one";
}

TEST_F(ObjectPoolTest, SecondReleaseWarnsAndChangesNothing) {
    ObjectPool<int> pool = MakePool(2);
    // This is item 1, because the search starts past index 0. Item 0 stays free throughout the
    // test.
    const int item = pool.GetItem();
    pool.ReleaseItem(item);
    pool.ReleaseItem(item);
    // Item 0 belongs to the pool but was not handed out. The warning is about items in use, so a
    // free item gets the same text as an unknown one.
    pool.ReleaseItem(0);
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("This object pool does not contain the item provided: 1",
                            "This object pool does not contain the item provided: 0"));
    EXPECT_EQ(pool.CountUsedItems(), 0);
}

TEST_F(ObjectPoolTest, RemovedItemsLeaveBothTablesAndTheRestStayInUse) {
    // The pool holds 0 to 3 and hands out 1 and then 2. Removing 1 (in use) and 0 (free) leaves 2
    // and 3, with 2 still in use.
    ObjectPool<int> pool = MakePool(4);
    const int first = pool.GetItem();
    const int second = pool.GetItem();
    EXPECT_TRUE(pool.RemoveItem(first)) << "one in use";
    EXPECT_TRUE(pool.RemoveItem(0)) << "a free one";
    EXPECT_FALSE(pool.RemoveItem(first)) << "gone already";
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.CountUsedItems(), 1);
    pool.ReleaseItem(second);
    EXPECT_EQ(pool.CountUsedItems(), 0) << "the item behind the removed one is still found";
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    // C++ leaves the order of the two calls open, so the sum is compared: items 2 and 3 give 5
    // either way. The unchanged count afterwards shows that both were reused.
    EXPECT_EQ(pool.GetItem() + pool.GetItem(), second + 3);
    EXPECT_EQ(pool.Count(), 2);
}

// The log is declared before the engine, so it is already capturing when the engine is built and
// still there when the engine is torn down. The template is created from the engine and must stay
// declared after it.
class PoolSystemTest : public ::testing::Test {
protected:
    PoolSystemTest() {
        ServiceLocator::Instance(engine);
        pools = ServiceLocator::AddSystem<PoolSystem>(engine);
        // The template is switched off so that it does not take part in the scene itself. Spawn
        // has to activate the copies it hands out.
        prefab.SetActive(false);
        // The registry uses its first frame to become ready, so this one is spent here and frames
        // run by the tests reach the system's updates.
        engine.RunFrame();
    }
    std::vector<std::string> StatusLines() const { return log.Texts(LogLevel::Info); }

    CapturingLogSink log;
    Engine engine;
    PoolSystem* pools = nullptr;
    GameObject& prefab = engine.CreateGameObject("Crate");
};

// The first Spawn finds no pool for the prefab and creates one. The second finds the only instance
// in use and grows the pool to two. The quaternion is given w first, so 1, 0, 0, 0 is no rotation.
TEST_F(PoolSystemTest, SpawnWithoutWarmUpMakesOneInstanceEach) {
    GameObject* first = pools->Spawn(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    GameObject* second = pools->Spawn(prefab);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pools->PoolOf(prefab)->Count(), 2);
    EXPECT_EQ(pools->PoolOf(prefab)->CountUsedItems(), 2);
}

TEST_F(PoolSystemTest, ReleasedInstanceIsReusedAndWarmUpTwiceFails) {
    ASSERT_TRUE(pools->WarmPool(prefab, 1));
    GameObject* instance = pools->Spawn(prefab);
    pools->Release(*instance);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(pools->Spawn(prefab), instance);
    // A prefab can be warmed once. The second call returns false, logs an error and leaves the
    // existing pool at one instance instead of four.
    EXPECT_FALSE(pools->WarmPool(prefab, 4));
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("Pool for prefab Crate has already been created"));
    EXPECT_EQ(pools->PoolOf(prefab)->Count(), 1);
}

// Release deactivates the object whether or not a pool has it in use. The first release is quiet,
// while the repeated one and the stranger give one warning each. The instance carries its
// template's name, hence "Crate".
TEST_F(PoolSystemTest, ReleaseTwiceOrOfAStrangerWarnsAndStillDeactivates) {
    GameObject* instance = pools->Spawn(prefab);
    GameObject& stranger = engine.CreateGameObject("Stranger");
    pools->Release(*instance);
    pools->Release(*instance);
    pools->Release(stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAre("No pool contains the object: Crate",
                                                          "No pool contains the object: Stranger"));
}

TEST_F(PoolSystemTest, StatusIsLoggedOnceInTheFrameAfterChangesAndOnlyWhenAsked) {
    pools->Spawn(prefab);
    // The spawn above changed a pool, but with logStatus off the frame writes nothing.
    engine.RunFrame();
    EXPECT_TRUE(StatusLines().empty());
    pools->logStatus = true;
    GameObject& barrel = engine.CreateGameObject("Barrel");
    pools->Spawn(prefab);
    pools->Spawn(prefab);
    pools->WarmPool(barrel, 2);
    EXPECT_TRUE(StatusLines().empty()) << "not at the change itself";
    // The first frame writes one line per pool and the second must add none, as nothing changed in
    // between. Crate has one earlier and two later spawns, so 3 of 3 are in use; Barrel was only
    // warmed, so 0 of 2.
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_THAT(StatusLines(), ::testing::UnorderedElementsAre(
                                   "Object Pool for Prefab: Crate In Use: 3 Total 3",
                                   "Object Pool for Prefab: Barrel In Use: 0 Total 2"));
}

TEST_F(PoolSystemTest, NewInstancesGoUnderTheRootAndKeepTheTemplatesState) {
    GameObject& holder = engine.CreateGameObject("Pooled");
    // The root is set before the pool is warmed because the copies get their parent when they are
    // made. They stay inactive like the template until spawned.
    pools->root = Ref<Transform>(holder.transform());
    pools->WarmPool(prefab, 2);
    EXPECT_EQ(holder.transform().childCount(), 2);
    EXPECT_FALSE(holder.transform().GetChild(0)->gameObject().activeSelf());
}

}  // namespace
}  // namespace brickfall::testing
