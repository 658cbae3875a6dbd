/*
 * Checks when behaviours receive their notices as objects are created, switched, moved and
 * destroyed. Probes write each notice with its frame number to a shared journal, and tests compare
 * the whole list, so an extra or misplaced call fails as surely as a missing one. Awake and
 * OnEnable come at once on an active object, while Start waits for a later point in a frame. Many
 * tests clear the journal after setting up, so that only the step under test is compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One fixed step per frame keeps the journals short.
constexpr float kFrame = 0.02f;

class LifecycleTest : public ::testing::Test {
protected:
    // Without an object it makes a new one named after the label. On an active object the probe's
    // Awake and OnEnable are already in the journal when this returns, so a hook set on the result
    // comes too late for them. Lower orders run first.
    Probe& AddProbe(const std::string& label, GameObject* object = nullptr, int order = 0) {
        GameObject& target = object ? *object : engine.CreateGameObject(label);
        return *target.AddComponent<Probe>(journal, label, order);
    }
    // The driver is made anew for each call, but the frame count lives in the engine, so a second
    // call goes on with frame 2.
    void Frames(int count) { HeadlessDriver(engine, kFrame).RunFrames(count); }

    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
};

struct CreatedIn {
    const char* hook;
    std::vector<std::string> expected;
};

class CreatedDuringPhase : public LifecycleTest, public ::testing::WithParamInterface<CreatedIn> {};

// A behaviour made inside each pass gets Awake and OnEnable at once and Start at the next
// pending-Starts point, and no update before its Start.
TEST_P(CreatedDuringPhase, StartsAtTheNextPendingStartsPoint) {
    Probe& maker = AddProbe("maker");
    // The hook runs in each of the two frames; without this flag a second probe would be made.
    bool made = false;
    auto make = [&](Probe&) {
        if (!made) {
            made = true;
            AddProbe("new");
        }
    };
    // No pass has this name, so the probe is made right here, and the hook registered below never
    // fires in this case.
    if (std::string(GetParam().hook) == "between frames") {
        make(maker);
    }
    maker.on[GetParam().hook] = make;
    Frames(2);
    std::vector<std::string> newLines;
    for (const std::string& line : journal.lines) {
        // A match at position 0 means the line starts with "new:", which drops the maker's own
        // lines.
        if (line.rfind("new:", 0) == 0) {
            newLines.push_back(line);
        }
    }
    EXPECT_THAT(newLines, ElementsAreArray(GetParam().expected));
}

// Starts are handed out twice a frame, before the fixed steps and again before Update. A probe
// made in FixedUpdate therefore starts and updates in frame 1 but has its first FixedUpdate in
// frame 2. One made in Update or LateUpdate waits for frame 2 altogether.
INSTANTIATE_TEST_SUITE_P(
    Phases, CreatedDuringPhase,
    ::testing::Values(CreatedIn{"between frames",
                                {"new:Awake@0", "new:OnEnable@0", "new:Start@1",
                                 "new:FixedUpdate@1", "new:Update@1", "new:LateUpdate@1",
                                 "new:FixedUpdate@2", "new:Update@2", "new:LateUpdate@2"}},
                      CreatedIn{"FixedUpdate",
                                {"new:Awake@1", "new:OnEnable@1", "new:Start@1", "new:Update@1",
                                 "new:LateUpdate@1", "new:FixedUpdate@2", "new:Update@2",
                                 "new:LateUpdate@2"}},
                      CreatedIn{"Update",
                                {"new:Awake@1", "new:OnEnable@1", "new:Start@2",
                                 "new:FixedUpdate@2", "new:Update@2", "new:LateUpdate@2"}},
                      CreatedIn{"LateUpdate",
                                {"new:Awake@1", "new:OnEnable@1", "new:Start@2",
                                 "new:FixedUpdate@2", "new:Update@2", "new:LateUpdate@2"}}));

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderInEveryPass) {
    AddProbe("b", nullptr, 0);
    // Made second but with the lowest order, so it leads each pass; b and c share an order and
    // keep the order in which they were made.
    AddProbe("a", nullptr, -500);
    AddProbe("c", nullptr, 0);
    journal.Clear();
    Frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("a:Start@1", "b:Start@1", "c:Start@1", "a:FixedUpdate@1",
                            "b:FixedUpdate@1", "c:FixedUpdate@1", "a:Update@1", "b:Update@1",
                            "c:Update@1", "a:LateUpdate@1", "b:LateUpdate@1", "c:LateUpdate@1"));
}

TEST_F(LifecycleTest, DestroyedBeforeTheirFirstFrameOthersKeepTheirOrder) {
    // Out of the middle, then the one that took its place, then the last one queued.
    Probe& b = AddProbe("b");
    AddProbe("c");
    Probe& d = AddProbe("d");
    AddProbe("a", nullptr, -500);
    Probe& e = AddProbe("e");
    // No frame has run, so all five still wait for their Start. Whatever the removals do to that
    // queue, a must come first by its order, and the destroyed ones must leave no line.
    for (Probe* gone : {&b, &e, &d}) {
        engine.DestroyImmediate(gone->gameObject());
    }
    journal.Clear();
    Frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("a:Start@1", "c:Start@1", "a:FixedUpdate@1", "c:FixedUpdate@1",
                            "a:Update@1", "c:Update@1", "a:LateUpdate@1", "c:LateUpdate@1"));
}

TEST_F(LifecycleTest, ActivationSendsNoticesDownTheTree) {
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child");
    GameObject& sleeper = engine.CreateGameObject("sleeper");
    child.transform().SetParent(&parent.transform());
    sleeper.transform().SetParent(&child.transform());
    sleeper.SetActive(false);
    AddProbe("parent", &parent);
    AddProbe("child", &child);
    AddProbe("sleeper", &sleeper);  // inactive: no Awake yet
    EXPECT_THAT(journal.lines, ElementsAre("parent:Awake@0", "parent:OnEnable@0", "child:Awake@0",
                                           "child:OnEnable@0"));

    journal.Clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the parent off changes only what the child inherits; its own flag stays set, which
    // is why it comes back with the parent below.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(journal.lines, ElementsAre("parent:OnDisable@0", "child:OnDisable@0"));

    journal.Clear();
    sleeper.SetActive(true);  // parent still inactive: nothing yet
    parent.SetActive(true);
    // Only the sleeper gets an Awake, since it is active in the tree for the first time. The
    // others were woken before and are merely enabled again.
    EXPECT_THAT(journal.lines, ElementsAre("parent:OnEnable@0", "child:OnEnable@0",
                                           "sleeper:Awake@0", "sleeper:OnEnable@0"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& hidden = engine.CreateGameObject("hidden");
    hidden.SetActive(false);
    Probe& probe = AddProbe("mover");
    journal.Clear();
    // Being moved counts like being switched: under the hidden parent the probe is disabled, and
    // back at the root it is enabled without a second Awake.
    probe.transform().SetParent(&hidden.transform());
    probe.transform().SetParent(nullptr);
    EXPECT_THAT(journal.lines, ElementsAre("mover:OnDisable@0", "mover:OnEnable@0"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrUpdated) {
    GameObject& object = engine.CreateGameObject("holder");
    object.SetActive(false);
    Probe& probe = AddProbe("probe", &object);
    // Disabled before its object was ever active. Activation then sends Awake, which depends on
    // the object alone, but holds back OnEnable, Start and the updates.
    probe.SetEnabled(false);
    object.SetActive(true);
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("probe:Awake@0"));

    journal.Clear();
    probe.SetEnabled(true);
    Frames(1);
    // OnEnable comes at once, between frames and so still at frame 1, while Start waits for frame
    // 2.
    EXPECT_THAT(journal.lines,
                ElementsAre("probe:OnEnable@1", "probe:Start@2", "probe:FixedUpdate@2",
                            "probe:Update@2", "probe:LateUpdate@2"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfThePhase) {
    Probe& first = AddProbe("first");
    Probe& victim = AddProbe("victim");
    // A handle rather than a pointer, because it turns empty when the object goes and can still be
    // asked afterwards.
    Ref<GameObject> victimObject(victim.gameObject());
    bool seenDuringPhase = false;
    first.on["Update"] = [&](Probe& self) {
        // Nothing happens in frame 1, which is used up by the Starts; the request falls in the
        // middle of frame 2's Update pass.
        if (self.engine().time().frameCount() == 2) {
            self.engine().Destroy(victim.gameObject());
            seenDuringPhase = static_cast<bool>(victimObject);
        }
    };
    Frames(1);
    journal.Clear();
    Frames(1);
    EXPECT_TRUE(seenDuringPhase);
    EXPECT_FALSE(victimObject);
    // The victim still gets the Update that follows the request in the same pass. Its OnDisable
    // and OnDestroy come after that pass and before LateUpdate, where it no longer appears.
    EXPECT_THAT(journal.lines,
                ElementsAre("first:FixedUpdate@2", "victim:FixedUpdate@2", "first:Update@2",
                            "victim:Update@2", "victim:OnDisable@2", "victim:OnDestroy@2",
                            "first:LateUpdate@2"));
}

TEST_F(LifecycleTest, DestroyImmediateRemovesTheWholeSubtreeAtOnce) {
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    AddProbe("parent", &parent);
    Probe& childProbe = AddProbe("child", &child);
    Ref<Probe> childRef(childProbe);
    journal.Clear();
    engine.DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled first and only then destroyed, parents before children in both
    // rounds, so no OnDestroy runs while another part is still enabled.
    EXPECT_THAT(journal.lines, ElementsAre("parent:OnDisable@0", "child:OnDisable@0",
                                           "parent:OnDestroy@0", "child:OnDestroy@0"));
    EXPECT_TRUE(engine.scenes().GetActiveScene().GetRootGameObjects().empty());
}

// OnDestroy is the counterpart of Awake: an object that was never active had no Awake, so it
// leaves without any notice.
TEST_F(LifecycleTest, NeverAwokenObjectGetsNoDestroyNotice) {
    GameObject& object = engine.CreateGameObject("asleep");
    object.SetActive(false);
    AddProbe("asleep", &object);
    engine.DestroyImmediate(object);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    Probe& probe = AddProbe("probe");
    GameObject& object = probe.gameObject();
    Ref<Probe> ref(probe);
    journal.Clear();
    engine.Destroy(probe);  // between frames: done before the next frame starts
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    // Both lines carry frame 0 and there is no Start, so the probe was gone before the frame
    // began.
    EXPECT_THAT(journal.lines, ElementsAre("probe:OnDisable@0", "probe:OnDestroy@0"));
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyOfAnotherIsSafe) {
    Probe& a = AddProbe("a");
    Probe& b = AddProbe("b");
    Ref<GameObject> bObject(b.gameObject());
    a.on["OnDestroy"] = [&](Probe& self) {
        // By the time this runs b may be gone already, so the handle is tested before it is
        // dereferenced. The request arrives while a is still being destroyed and must be carried
        // out within the same single frame.
        if (bObject) {
            self.engine().Destroy(*bObject);
        }
    };
    engine.Destroy(a.gameObject());
    Frames(1);
    EXPECT_FALSE(bObject);
}

TEST_F(LifecycleTest, BatchDefersAwakeUntilTheWholeTreeExists) {
    // While the batch is open, new components stay silent. Without it the root would wake inside
    // AddProbe, before it had a child and before the hook below was set.
    engine.lifecycle().BeginBatch();
    GameObject& root = engine.CreateGameObject("root");
    Probe& rootProbe = AddProbe("root", &root);
    GameObject& child = engine.CreateGameObject("child");
    child.transform().SetParent(&root.transform());
    AddProbe("child", &child);
    bool sawChild = false;
    rootProbe.on["Awake"] = [&](Probe& self) {
        sawChild = self.transform().Find("child") != nullptr;
    };
    EXPECT_TRUE(journal.lines.empty());
    engine.lifecycle().EndBatch();
    EXPECT_TRUE(sawChild);
    // The held-back notices are sent by EndBatch, parent before child, each Awake directly
    // followed by its OnEnable.
    EXPECT_THAT(journal.lines, ElementsAre("root:Awake@0", "root:OnEnable@0", "child:Awake@0",
                                           "child:OnEnable@0"));
}

TEST_F(LifecycleTest, FocusAndPauseReachEnabledBehaviours) {
    AddProbe("on");
    Probe& off = AddProbe("off");
    off.SetEnabled(false);
    journal.Clear();
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    // The disabled probe hears neither notice.
    EXPECT_THAT(journal.lines, ElementsAre("on:Unfocus@0", "on:Pause@0"));
}

TEST_F(LifecycleTest, StaleHandlesReadEmptyEvenWhenTheSlotIsReused) {
    GameObject& first = engine.CreateGameObject("first");
    Ref<GameObject> stale(first);
    engine.DestroyImmediate(first);
    // The new object may take over the place of the destroyed one. The old handle must still read
    // empty rather than lead to the newcomer.
    GameObject& second = engine.CreateGameObject("second");
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(second));
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

}  // namespace
}  // namespace brickfall::testing
