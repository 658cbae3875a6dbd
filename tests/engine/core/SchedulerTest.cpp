/*
 * Runs coroutines and timed method calls on a behaviour and checks the frame on which each one
 * goes on, ends or is dropped. The fixture steps the engine by 0.1 s per frame, so a wait ends on
 * the first frame whose time reaches it. A sequence runs at once up to its first wait when
 * started, and later frames resume it. Stopping, deactivating, failing and destroying are the ways
 * it can end early. Named calls through Invoke are kept apart from sequences and looked up in a
 * method table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// A probe with one method that can be called by name. The table is built once on first use, takes
// in the base behaviour's entries, and supplies the type name that appears in error messages.
class Blinker : public Probe {
public:
    using Probe::Probe;
    int blinks = 0;
    void Blink() { ++blinks; }
    const MethodTable& Methods() const override {
        static const MethodTable table =
            MethodTable::Of<Blinker>(Behaviour::Methods(), {{"Blink", &Blinker::Blink}});
        return table;
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void Frames(int count) { HeadlessDriver(engine, 0.1f).RunFrames(count); }
    std::int64_t Frame() const { return const_cast<Engine&>(engine).time().frameCount(); }

    // The order of these members matters: the owner is made from the engine and the journal, and
    // the journal must outlive the probes that the engine destroys.
    Journal journal;
    Engine engine;
    Blinker& owner = *engine.CreateGameObject("owner").AddComponent<Blinker>(journal, "owner");
};

// The wait is taken by value, so the coroutine frame holds its own copy across the suspension. The
// pointer is not protected that way: its target must live until the sequence has resumed.
Coroutine Timed(Engine& engine, WaitAwaiter wait, std::int64_t* resumedAt) {
    co_await wait;
    *resumedAt = engine.time().frameCount();
}

// A wait of 0.25 s is first passed at 0.3 s, on frame 3. At half speed a frame adds only 0.05 s of
// game time, so the scaled wait needs 5 frames while the real-time one still needs 3. A wait of
// zero seconds still gives up the rest of the current frame.
TEST_F(SchedulerTest, WaitsResumeOnTheRightFrame) {
    struct Case {
        const char* what;
        WaitAwaiter wait;
        float timeScale;
        std::int64_t expectedFrame;
    };
    // Frames are 0.1 s of real time; the sequence starts between frames 0 and 1.
    const Case cases[] = {
        {"next frame", NextFrame().operator co_await(), 1.0f, 1},
        {"0.25 s scaled", WaitForSeconds{0.25f}.operator co_await(), 1.0f, 3},
        {"0.25 s scaled at half speed", WaitForSeconds{0.25f}.operator co_await(), 0.5f, 5},
        {"0.25 s real at half speed", WaitForSecondsRealtime{0.25f}.operator co_await(), 0.5f, 3},
        {"zero seconds", WaitForSeconds{0.0f}.operator co_await(), 1.0f, 1},
        {"fixed step", WaitForFixedUpdate().operator co_await(), 1.0f, 1},
    };
    for (const Case& c : cases) {
        engine.time().SetTimeScale(c.timeScale);
        std::int64_t resumedAt = -1;
        // The engine runs on from case to case, so frames are counted from here instead of from
        // zero.
        const std::int64_t start = Frame();
        owner.StartCoroutine(Timed(engine, c.wait, &resumedAt));
        // One frame more than the slowest case needs, so a late resume shows as a wrong number and
        // a missing one as a negative number.
        Frames(6);
        EXPECT_EQ(resumedAt - start, c.expectedFrame) << c.what;
    }
}

TEST_F(SchedulerTest, WaitUntilChecksOncePerFrameAfterUpdates) {
    int checks = 0;
    bool done = false;
    // The captures belong to the lambda object, not to the coroutine frame, so the lambda must
    // stay alive as long as the sequence may run. That is why it is a named local here and in the
    // tests below.
    auto routine = [&]() -> Coroutine {
        co_await WaitUntil{[&] { return ++checks == 3; }};
        done = true;
    };
    owner.StartCoroutine(routine());
    // Starting doesn't count as a check: two frames make two checks, and the third frame brings
    // the one that succeeds.
    Frames(2);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 3);
}

TEST_F(SchedulerTest, APredicateThatStopsItsOwnSequenceEndsIt) {
    bool resumed = false;
    auto routine = [&]() -> Coroutine {
        // The predicate removes the very sequence it is being asked about and then returns true.
        // The stop must win, so the scheduler can't resume the sequence on the strength of that
        // answer.
        co_await WaitUntil{[&] {
            owner.StopAllCoroutines();
            return true;
        }};
        resumed = true;
    };
    owner.StartCoroutine(routine());
    Frames(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// The parent goes on in the same frame in which its child ends, without losing a frame. A child
// that never waits finishes inside the parent's first run, so both of its lines carry frame 0.
TEST_F(SchedulerTest, NestedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
    auto child = [&]() -> Coroutine {
        owner.Note("child start");
        co_await NextFrame();
        owner.Note("child end");
    };
    auto parent = [&]() -> Coroutine {
        owner.Note("parent start");
        co_await child();
        owner.Note("parent end");
    };
    auto instantChild = [&]() -> Coroutine {
        owner.Note("instant");
        co_return;
    };
    auto instantParent = [&]() -> Coroutine {
        co_await instantChild();
        owner.Note("after instant");
    };
    owner.StartCoroutine(parent());
    owner.StartCoroutine(instantParent());
    Frames(2);
    // A superset is enough because the owner's own lifecycle hooks write to the same journal.
    EXPECT_THAT(journal.lines,
                ::testing::IsSupersetOf({"owner:parent start@0", "owner:child start@0",
                                         "owner:instant@0", "owner:after instant@0",
                                         "owner:child end@1", "owner:parent end@1"}));
}

TEST_F(SchedulerTest, AwaitingAHandleWaitsForThatSequence) {
    auto slow = [&]() -> Coroutine { co_await WaitForSeconds{0.35f}; };
    const CoroutineHandle running = owner.StartCoroutine(slow());
    std::int64_t resumedAt = -1;
    auto watcher = [&]() -> Coroutine {
        co_await running;
        resumedAt = Frame();
    };
    owner.StartCoroutine(watcher());
    Frames(6);
    // The slow sequence passes 0.35 s on frame 4, and the watcher resumes in that same frame.
    EXPECT_EQ(resumedAt, 4);
}

// Three sequences are stopped by three routes: the handle takes the first, the name takes the
// second, and the last, which has neither, goes with the call that stops them all.
TEST_F(SchedulerTest, StopByHandleByNameAndAll) {
    int ticks = 0;
    auto ticker = [&]() -> Coroutine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    const CoroutineHandle a = owner.StartCoroutine(ticker());
    owner.StartCoroutine(ticker(), "named");
    owner.StartCoroutine(ticker());
    EXPECT_EQ(engine.scheduler().runningCount(), 3u);
    owner.StopCoroutine(a);
    owner.StopCoroutine("named");
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
    owner.StopAllCoroutines();
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    const int before = ticks;
    Frames(2);
    EXPECT_EQ(ticks, before);
}

TEST_F(SchedulerTest, SequenceThatStopsItselfEndsAtItsNextWait) {
    bool afterStop = false;
    auto routine = [&]() -> Coroutine {
        co_await NextFrame();
        owner.StopAllCoroutines();
        afterStop = true;  // still runs: the frame is only left at the next wait
        co_await NextFrame();
        // Reaching this line means the scheduler resumed a sequence that was stopped during its
        // own run.
        ADD_FAILURE() << "resumed after being stopped";
    };
    owner.StartCoroutine(routine());
    Frames(3);
    EXPECT_TRUE(afterStop);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, DeactivationEndsSequencesButDisablingDoesNot) {
    int ticks = 0;
    auto ticker = [&]() -> Coroutine {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    };
    owner.StartCoroutine(ticker());
    // Disabling the behaviour leaves its sequence ticking, once in each of the two frames.
    owner.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 2);
    // Turning the object off ends the sequence for good. Turning it on again doesn't bring it
    // back, so the count stays at 2.
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, StartingOnAnInactiveObjectIsRefused) {
    CapturingLogSink log;
    owner.gameObject().SetActive(false);
    auto routine = []() -> Coroutine { co_return; };
    // A refused start gives back an empty handle and reports the sequence name and the object's
    // name.
    EXPECT_TRUE(owner.StartCoroutine(routine(), "Fade").IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Sequence 'Fade' couldn't be started because owner is inactive"));
}

// An exception thrown inside a sequence must not escape into the frame loop. It is logged with the
// sequence name, and the sequence is removed.
TEST_F(SchedulerTest, AFailingSequenceIsLoggedAndEnds) {
    CapturingLogSink log;
    auto routine = []() -> Coroutine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    owner.StartCoroutine(routine(), "Risky");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence 'Risky' failed: boom"));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, InvokeOutlivesStoppedSequencesAndDiesWithTheObject) {
    owner.Invoke("Blink", 0.25f);
    owner.InvokeRepeating("Blink", 0.5f, 0.2f);
    // Stops sequences only; both pending calls stay in place.
    owner.StopAllCoroutines();
    EXPECT_TRUE(owner.IsInvoking("Blink"));
    Frames(3);  // t = 0.3: the single call
    EXPECT_EQ(owner.blinks, 1);
    Frames(4);  // t = 0.7: repeats at 0.5 and 0.7
    EXPECT_EQ(owner.blinks, 3);
    owner.CancelInvoke("Blink");
    // The next repeat would fall at 0.9 s, within these three frames, so an unchanged count shows
    // the cancel worked.
    Frames(3);
    EXPECT_EQ(owner.blinks, 3);

    owner.InvokeRepeating("Blink", 0.0f, 0.1f);
    Ref<Blinker> ref(owner);
    // A repeating call is still pending here, and the frames that follow must not run it on the
    // destroyed object.
    engine.DestroyImmediate(owner.gameObject());
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SchedulerTest, UnknownMethodsAreReportedByName) {
    CapturingLogSink log;
    // The name is checked when the call is requested, not when its delay is over: no frame runs in
    // this test, yet the error is there.
    owner.Invoke("Vanish", 1.0f);
    EXPECT_FALSE(owner.CallMethod("Vanish"));
    EXPECT_FALSE(owner.IsInvoking("Vanish"));
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("Can't invoke Vanish: Blinker has no method of that name",
                            "Can't call Vanish: Blinker has no method of that name"));
}

TEST_F(SchedulerTest, DelayedDestroyUsesGameTime) {
    Ref<GameObject> target(engine.CreateGameObject("target"));
    engine.Destroy(*target, 0.35f);
    // Three frames reach 0.3 s, short of 0.35 s; the fourth reaches 0.4 s and the object goes.
    Frames(3);
    EXPECT_TRUE(target);
    Frames(1);
    EXPECT_FALSE(target);
}

}  // namespace
}  // namespace brickfall::testing
