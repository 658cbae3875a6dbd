/*
 * Drives an UpdateSystem through engine frames and checks which components it calls, in what
 * order, with what delta time and with which logged errors. Recorder components write "label:Pass"
 * lines into a shared Journal, and Called picks out the labels of one pass. The UpdateSystemTest
 * fixture starts with a ready registry, while the two standalone tests build their own engine to
 * cover the time before that. DuringAPass repeats its tests for each of the three passes, making
 * its changes from inside a running pass, where joining and leaving take full effect only at the
 * end of the late pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "framework/update/UpdateSystem.h"
#include "tests/framework/update/Recorder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected call lists rely on a frame of this length holding exactly one fixed step.
constexpr float kFrame = 0.02f;

// A registry holding the update system, already ready, so every frame runs all three passes.
class UpdateSystemTest : public ::testing::Test {
protected:
    UpdateSystemTest() {
        ServiceLocator::Instance(engine);
        system = ServiceLocator::AddSystem<UpdateSystem>(engine);
        // No recorder exists yet, so this first frame leaves the journal empty.
        Frame();
    }

    template <class T = Recorder>
    T& Add(const std::string& label, std::uint8_t order = 0, int layer = 0) {
        GameObject& object = engine.CreateGameObject(label);
        object.SetLayer(layer);
        // T must take the same three constructor arguments as Recorder, which the subclasses below
        // do by inheriting its constructors.
        return *object.AddComponent<T>(journal, label, order);
    }
    // A recorder that has not woken, so it has not registered itself.
    Recorder& AddAsleep(const std::string& label) {
        GameObject& object = engine.CreateGameObject(label);
        // This must come before AddComponent: a component added to an active object wakes at once
        // and registers itself.
        object.SetActive(false);
        return *object.AddComponent<Recorder>(journal, label);
    }
    void Frame() { engine.RunFrame(kFrame); }

    // The labels called in one pass, in call order.
    std::vector<std::string> Called(const std::string& pass) const {
        std::vector<std::string> labels;
        for (const std::string& line : journal.lines) {
            // Splits at the first colon, so a label must not contain one. For example,
            // "zero-too:Late" yields "zero-too" when the pass is "Late".
            const std::size_t colon = line.find(':');
            if (line.substr(colon + 1) == pass) {
                labels.push_back(line.substr(0, colon));
            }
        }
        return labels;
    }
    std::vector<std::string> Errors() const { return log.Texts(LogLevel::Error); }

    // Members are destroyed in reverse order, so the engine and its recorders go before the
    // journal they refer to and before the log.
    CapturingLogSink log;
    Journal journal;
    Engine engine;
    UpdateSystem* system = nullptr;
};

TEST_F(UpdateSystemTest, BucketsRunLowestFirstAndInRegistrationOrderWithinOneInEveryPass) {
    // The orders arrive as 5, 0, 255, 0, 7 and must be called as 0, 0, 5, 7, 255. The two zeros
    // show that a tie keeps registration order, and 0 and 255 are the ends of the std::uint8_t
    // range.
    Add("five", 5);
    Add("zero", 0);
    Add("top", 255);
    Add("zero-too", 0);
    Add("seven", 7);
    Frame();
    for (const char* pass : {"Fixed", "Update", "Late"}) {
        EXPECT_THAT(Called(pass), ElementsAre("zero", "zero-too", "five", "seven", "top")) << pass;
    }
    EXPECT_EQ(system->Count(), 5);
}

// The class's order wins over the field, is inherited, and the override nearest the
// concrete class counts.
class FixedAt200 : public Recorder {
public:
    using Recorder::Recorder;
    std::optional<ScriptExecutionOrderAttribute> ScriptExecutionOrder() const override {
        return ScriptExecutionOrderAttribute(200);
    }
};
class InheritsTheOrder : public FixedAt200 {
public:
    using FixedAt200::FixedAt200;
};
class FixedAt1 : public FixedAt200 {
public:
    using FixedAt200::FixedAt200;
    std::optional<ScriptExecutionOrderAttribute> ScriptExecutionOrder() const override {
        return ScriptExecutionOrderAttribute(1);
    }
};

TEST_F(UpdateSystemTest, TheClassOrderSetsTheBucketOfEveryInstanceAndIsInherited) {
    // By the constructor's orders (3, 3, 100, 250) "fixed" would run first and "own" last. The
    // class orders turn these into 200, 200, 100 and 1, which gives the sequence expected below.
    FixedAt200& fixed = Add<FixedAt200>("fixed", 3);
    Add<InheritsTheOrder>("inherits", 3);
    Add("hundred", 100);
    Add<FixedAt1>("own", 250);
    Frame();
    EXPECT_THAT(Called("Update"), ElementsAre("own", "hundred", "fixed", "inherits"));
    // The getter reports the class's order too, not the 3 that was passed in.
    EXPECT_EQ(fixed.executionOrder(), 200);
}

TEST_F(UpdateSystemTest, OnlyActiveEnabledComponentsOnPlayingLayersInTheMaskAreCalled) {
    Add("plain");
    Add("last layer", 0, 31);
    Add("inactive").gameObject().SetActive(false);
    Add("disabled").SetEnabled(false);
    Add("paused", 0, 4);
    // SetPlayState takes a mask of layers, not a layer index, so 1u << 4 pauses layer 4 alone.
    system->SetPlayState(1u << 4, false);
    Add("masked out", 0, 6);
    system->layerMask &= ~(1u << 6);
    GameObject& parent = engine.CreateGameObject("parent");
    // The child's own active flag stays on; only its parent is inactive, and that must be enough
    // to skip it.
    Add("under an inactive parent").transform().SetParent(&parent.transform());
    parent.SetActive(false);
    Frame();
    for (const char* pass : {"Fixed", "Update", "Late"}) {
        EXPECT_THAT(Called(pass), ElementsAre("plain")) << pass;
    }
    // All seven stay registered although only one is called: a skipped component keeps its place
    // in the system.
    EXPECT_EQ(system->Count(), 7);
}

TEST_F(UpdateSystemTest, PerFrameTimeIsTheScaledFrameTimeTimesTheLayersScale) {
    // The name lets the lookups by "Slow" below find layer 3.
    engine.layers().SetLayerName(3, "Slow");
    Recorder& normal = Add("normal");
    Recorder& slow = Add("slow", 0, 3);
    system->SetScaleTime(1u << 3, 0.25f);
    engine.time().SetTimeScale(0.5f);
    Frame();
    // 0.02 * 0.5 = 0.01 seconds on the default layer, and a further factor of 0.25 gives 0.0025 on
    // layer 3.
    EXPECT_FLOAT_EQ(normal.lastDeltaTime, kFrame * 0.5f);
    EXPECT_FLOAT_EQ(slow.lastDeltaTime, kFrame * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(system->GetScaleTime("Slow"), 0.25f);
    EXPECT_FLOAT_EQ(system->GetScaleTime("Default"), 1.0f);
    EXPECT_TRUE(system->GetPlayState("Slow"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(UpdateSystemTest, UnknownLayerNamesLogAndReadAsZeroAndNotPlaying) {
    EXPECT_EQ(system->GetScaleTime("Nowhere"), 0.0f);
    EXPECT_FALSE(system->GetPlayState("Nowhere"));
    // Each of the two lookups logs its own error, so a repeated message is not suppressed.
    EXPECT_THAT(Errors(),
                ElementsAre("Layer Nowhere doesn't exist", "Layer Nowhere doesn't exist"));
}

TEST_F(UpdateSystemTest, NullDoubleAndMissingRegistrationsLogAndChangeNothing) {
    Recorder& twice = Add("twice");
    Recorder& never = AddAsleep("never");
    // Add has already registered it on waking, so this is the second registration.
    system->Register(&twice);
    system->Register(nullptr);
    system->Unregister(nullptr);
    system->Unregister(&never);
    EXPECT_THAT(Errors(),
                ElementsAre("Updateable Component already registered", "Component can not be null",
                            "Component can not be null", "Updateable Component not registered: "));
    // These indexes count entries of every level, so they match the errors above only while
    // nothing else is logged in between.
    EXPECT_EQ(log.Entries()[0].context, "twice");
    EXPECT_EQ(log.Entries()[3].context, "never");
    Frame();
    EXPECT_THAT(Called("Update"), ElementsAre("twice"));
    EXPECT_EQ(system->Count(), 1);

    // Outside a pass the removal takes effect at once: Count is 0 below without another frame. The
    // second call finds nothing to remove and logs.
    system->Unregister(&twice);
    system->Unregister(&twice);
    EXPECT_EQ(Errors().back(), "Updateable Component not registered: ");
    EXPECT_EQ(system->Count(), 0);
}

const std::vector<std::string> kPasses = {"Fixed", "Update", "Late"};

// Tests that run once for each pass of the frame, the parameter.
class DuringAPass : public UpdateSystemTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The passes of a frame that come before the parameter's.
    static std::vector<std::string> PassesBefore(const std::string& pass) {
        // Copies the range that ends just before the parameter's pass: empty for "Fixed", and
        // "Fixed" and "Update" for "Late".
        return {kPasses.begin(), std::find(kPasses.begin(), kPasses.end(), pass)};
    }
    // Runs `action` once, in the parameter's pass of the next frame, from a component in
    // bucket 0; an observer in the last bucket notes Count during the late pass.
    void InTheNextFrame(std::function<void()> action) {
        Add("actor").on[GetParam()] = [action](Recorder& self) {
            action();
            // Clearing the map from inside one of its own actions works because Recorder::Note
            // runs a copy of the action. It also keeps the action from running again in later
            // frames.
            self.on.clear();
        };
        // Bucket 255 comes last, so this reads Count after the other late calls but before the
        // pass has ended.
        Add("observer", 255).on["Late"] = [this](Recorder&) { countInLatePass = system->Count(); };
        journal.Clear();
        Frame();
    }
    // Stays -1 if the observer was never called, which no expected count matches.
    int countInLatePass = -1;
};

INSTANTIATE_TEST_SUITE_P(EveryPass, DuringAPass, ::testing::ValuesIn(kPasses));

TEST_P(DuringAPass, ACreatedComponentJoinsAtTheEndOfThatFramesLatePass) {
    InTheNextFrame([this] { Add("made"); });
    for (const std::string& pass : kPasses) {
        EXPECT_THAT(Called(pass), ElementsAre("actor", "observer")) << pass;
    }
    // Only the actor and the observer count here, even if "made" was created as early as the fixed
    // pass.
    EXPECT_EQ(countInLatePass, 2);
    EXPECT_EQ(system->Count(), 3);
    journal.Clear();
    Frame();
    // "made" has order 0 like the actor but registered later, so it comes after the actor and
    // before bucket 255.
    EXPECT_THAT(Called("Update"), ElementsAre("actor", "made", "observer"));
}

// Were it still called once destroyed, the sanitizer builds would report the use after
// free; the handle keeps that from happening in any build.
TEST_P(DuringAPass, ADestroyedComponentIsNeverCalledAgainAndLeavesAtTheEndOfTheFrame) {
    Recorder& victim = Add("victim", 5);
    // The actor in bucket 0 runs before the victim in bucket 5, so the victim already misses the
    // pass in which it is destroyed. With "Update" as the parameter it is called in the fixed pass
    // only.
    InTheNextFrame([&] { engine.DestroyImmediate(victim.gameObject()); });
    for (const std::string& pass : kPasses) {
        const std::vector<std::string> before = PassesBefore(GetParam());
        const bool calledBefore = std::find(before.begin(), before.end(), pass) != before.end();
        const std::vector<std::string> expected =
            calledBefore ? std::vector<std::string>{"actor", "victim", "observer"}
                         : std::vector<std::string>{"actor", "observer"};
        EXPECT_EQ(Called(pass), expected) << pass;
    }
    EXPECT_EQ(countInLatePass, 3) << "it keeps its place until the end of the late pass";
    EXPECT_EQ(system->Count(), 2);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_P(DuringAPass, LeavingAndComingBackCancelEachOtherWithoutAnError) {
    Recorder& staying = Add("staying", 9);
    Recorder& passing = AddAsleep("passing");
    InTheNextFrame([&] {
        // Each pair cancels out: "staying" remains registered and is still called, and "passing"
        // never joins. The count of 3 is the actor, the observer and "staying".
        system->Unregister(&staying);
        system->Register(&staying);
        system->Register(&passing);
        system->Unregister(&passing);
    });
    EXPECT_EQ(Called("Late"), (std::vector<std::string>{"actor", "staying", "observer"}));
    EXPECT_EQ(system->Count(), 3);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_P(DuringAPass, RepeatedCallsLogAsTheyWouldOutsideAPass) {
    Recorder& leaving = Add("leaving", 9);
    Recorder& joining = AddAsleep("joining");
    InTheNextFrame([&] {
        // A change waiting for the end of the frame already counts for these checks, so the second
        // call of each pair is the one that logs.
        system->Unregister(&leaving);
        system->Unregister(&leaving);
        system->Register(&joining);
        system->Register(&joining);
    });
    EXPECT_THAT(Errors(), ElementsAre("Updateable Component not registered: ",
                                      "Updateable Component already registered"));
    EXPECT_THAT(Called("Late"), ElementsAre("actor", "observer")) << "left, not called";
    // "leaving" is gone and "joining" has taken its place beside the actor and the observer.
    EXPECT_EQ(system->Count(), 3);
    journal.Clear();
    Frame();
    EXPECT_THAT(Called("Update"), ElementsAre("actor", "observer"))
        << "the woken 'joining' sits on an inactive object";
}

TEST_F(UpdateSystemTest, ANewOrderAfterRegistrationKeepsTheBucketAndRemovalStillFindsIt) {
    Add("first", 0);
    Recorder& moved = Add("moved", 5);
    Add("last", 9);
    // The bucket is fixed at registration. "moved" must still run between orders 0 and 9, and its
    // removal must look in bucket 5, not 200.
    moved.SetExecutionOrder(200);
    Frame();
    EXPECT_THAT(Called("Update"), ElementsAre("first", "moved", "last"));

    engine.DestroyImmediate(moved.gameObject());
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(system->Count(), 2);
    journal.Clear();
    Frame();
    EXPECT_THAT(Called("Update"), ElementsAre("first", "last"));

    // The same mismatch, but with the removal made during a pass: registered in bucket 5,
    // reordered to 0, then destroyed from bucket 9. "first", "last" and "killer" are left.
    Recorder& movedInAPass = Add("moved in a pass", 5);
    movedInAPass.SetExecutionOrder(0);
    Add("killer", 9).on["Update"] = [&](Recorder& self) {
        engine.DestroyImmediate(movedInAPass.gameObject());
        self.on.clear();
    };
    Frame();
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(system->Count(), 3);
}

TEST_F(UpdateSystemTest, AComponentDestroyedWithoutEverWakingIsSkippedAndDropped) {
    Recorder& sleeper = AddAsleep("sleeper");
    // Registered by hand, since a component that has not woken does not do it itself. The frame
    // after its destruction must drop the entry without calling it or logging.
    system->Register(&sleeper);
    EXPECT_EQ(system->Count(), 1);
    engine.DestroyImmediate(sleeper.gameObject());
    Frame();
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_EQ(system->Count(), 0);
    EXPECT_THAT(Errors(), IsEmpty());
}

// As in a scene whose components come before the registry: they wake first.
TEST(UpdateSystemStartUp, ComponentsWakingBeforeTheSystemRegisterAndAreCalled) {
    Journal journal;
    Engine engine;
    UpdateSystem* system = nullptr;
    engine.Build(engine.scenes().CreateScene("Scene"), [&](Scene& scene) {
        // Created before the registry object, so it wakes while the system is not yet set up, and
        // must still be counted once Build returns.
        scene.CreateGameObject("early").AddComponent<Recorder>(journal, "early");
        GameObject& registry = scene.CreateGameObject("ServiceLocator");
        system = registry.AddComponent<UpdateSystem>();
        registry.AddComponent<ServiceLocator>()->SetSystems({system});
    });
    EXPECT_EQ(system->Count(), 1);
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    // Contains leaves open in which of the two frames the first update call arrives.
    EXPECT_THAT(journal.lines, ::testing::Contains("early:Update"));
}

TEST_F(UpdateSystemTest, WithoutAnUpdateSystemAComponentSaysSoAndIsLeftAlone) {
    ServiceLocator::RemoveSystem<UpdateSystem>(engine);
    Recorder& orphan = Add("orphan");
    EXPECT_THAT(
        Errors(),
        ElementsAre("No UpdateSystem to register with: this component will not be updated"));
    EXPECT_EQ(log.Entries().back().context, "orphan (Recorder)");
    engine.DestroyImmediate(orphan.gameObject());
    // Still the one error from waking: destroying a component that never registered must not log a
    // failed removal.
    EXPECT_EQ(Errors().size(), 1u);
}

// Always answers not ready, so the registry never forwards its per-frame call.
class NeverReady : public System {
public:
    bool IsReady() const override { return false; }
};

TEST(UpdateSystemBeforeReady, ComponentsGetThePhysicsStepAndLateCallsButNotThePerFrameCall) {
    Journal journal;
    Engine engine;
    ServiceLocator::Instance(engine);
    ServiceLocator::AddSystem<UpdateSystem>(engine);
    // One system that is not ready holds back the per-frame call for the others in the registry as
    // well.
    ServiceLocator::AddSystem<NeverReady>(engine);
    engine.CreateGameObject("waiting").AddComponent<Recorder>(journal, "waiting");
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame(kFrame);
    }
    // Three frames give three pairs of fixed and late calls, with no update call between them.
    EXPECT_THAT(journal.lines, ElementsAre("waiting:Fixed", "waiting:Late", "waiting:Fixed",
                                           "waiting:Late", "waiting:Fixed", "waiting:Late"));
}

}  // namespace
}  // namespace brickfall::testing
