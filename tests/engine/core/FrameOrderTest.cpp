/*
 * Pins down the order of phases within a frame and how frame time turns into fixed steps. A module
 * and a probe write to the same journal, so engine phases and behaviour hooks appear in one
 * sequence that can be compared as a whole. The number after the @ in a probe's line is the frame
 * count. The other tests drive the clock with chosen frame lengths and scales and compare step
 * counts, deltas and totals.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/EngineModule.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

class JournalModule : public EngineModule {
public:
    explicit JournalModule(Journal& journal) : _journal(journal) {}
    void OnFrameBegin(Engine&) override { _journal.Add("events"); }
    void OnFixedStep(Engine&, float) override { _journal.Add("physics"); }
    void OnRender(Engine&) override { _journal.Add("render"); }

private:
    // Only a reference, so the journal must be declared before the engine that owns this module.
    Journal& _journal;
};

class Clock : public Probe {
public:
    using Probe::Probe;
    void Ping() { Note("Ping"); }
    // Lets Invoke find Ping by its name. The table is built once, on the first call, and starts
    // from the inherited methods so that those stay callable too.
    const MethodTable& Methods() const override {
        static const MethodTable table =
            MethodTable::Of<Clock>(Behaviour::Methods(), {{"Ping", &Clock::Ping}});
        return table;
    }
};

// The awaiter and the label are copied into the coroutine and survive the wait; the probe is held
// by reference and must outlive it.
Coroutine Waiter(Probe& probe, WaitAwaiter wait, std::string label) {
    co_await wait;
    probe.Note(label);
}

TEST(FrameOrder, OneFrameRunsEveryPhaseInItsPlace) {
    Journal journal;
    Engine engine;
    engine.AddModule(std::make_unique<JournalModule>(journal));
    Clock& clock = *engine.CreateGameObject("clock").AddComponent<Clock>(journal, "clock");
    // The first frame gets Start out of the way, so the journal below holds only what recurs.
    HeadlessDriver(engine, 0.02f).RunFrames(1);
    // Started in a different order from the one expected below, so the place of each line comes
    // from its kind of wait.
    clock.StartCoroutine(Waiter(clock, WaitForEndOfFrame().operator co_await(), "EndOfFrame"));
    clock.StartCoroutine(Waiter(clock, WaitForFixedUpdate().operator co_await(), "FixedWait"));
    clock.StartCoroutine(Waiter(clock, NextFrame().operator co_await(), "NextFrame"));
    clock.StartCoroutine(
        Waiter(clock, WaitUntil{[] { return true; }}.operator co_await(), "WaitUntil"));
    // Even with no delay the call waits for the next frame, where it comes after Update and the
    // resumed coroutines.
    clock.Invoke("Ping", 0.0f);
    journal.Clear();

    HeadlessDriver(engine, 0.02f).RunFrames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("events", "clock:FixedUpdate@2", "physics", "clock:FixedWait@2",
                            "clock:Update@2", "clock:NextFrame@2", "clock:WaitUntil@2",
                            "clock:Ping@2", "clock:LateUpdate@2", "render", "clock:EndOfFrame@2"));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        float frameTime;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // The default step is 0.02 s: ten frames of 0.01 s make 0.1 s, or 5 steps. In the last row
    // each frame asks for 3 s, or 150 steps, and gets 20.
    const Case cases[] = {
        {0.02f, 1.0f, 10, 10},  // one step a frame
        {0.01f, 1.0f, 10, 5},   // every other frame
        {0.02f, 0.5f, 10, 5},   // slow motion halves the steps
        {0.02f, 0.0f, 10, 0},   // paused
        {1.0f, 1.0f, 3, 50},    // long frames clamp to 1/3 s: 1 s in all
        {0.3f, 10.0f, 2, 40},   // spiral guard: at most 20 a frame
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine engine;
        engine.time().SetTimeScale(c.timeScale);
        engine.AddModule(std::make_unique<JournalModule>(journal));
        HeadlessDriver(engine, c.frameTime).RunFrames(c.frames);
        const auto steps = std::count(journal.lines.begin(), journal.lines.end(), "physics");
        EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frameTime << " scale " << c.timeScale;
    }
}

TEST(FrameOrder, TimeAdvancesByScaledAndUnscaledDeltas) {
    Engine engine;
    engine.time().SetTimeScale(0.5f);
    HeadlessDriver(engine, 0.1f).RunFrames(4);
    engine.RunFrame(5.0f);  // a stall counts as 1/3 s
    const Time& time = engine.time();
    EXPECT_EQ(time.frameCount(), 5);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::kMaximumDeltaTime * 0.5f);
    // Four frames of 0.1 s plus the clamped stall; at half scale the game time below is exactly
    // half of it.
    EXPECT_NEAR(time.unscaledTime(), 0.4 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(time.time(), 0.2 + 1.0 / 6.0, 1e-6);
}

TEST(FrameOrder, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    Journal journal;
    Engine engine;
    engine.time().SetFixedDeltaTime(0.01f);
    Probe& probe = *engine.CreateGameObject("p").AddComponent<Probe>(journal, "p");
    float seen = 0.0f;
    probe.on["FixedUpdate"] = [&](Probe& self) { seen = self.engine().time().deltaTime(); };
    HeadlessDriver(engine, 0.02f).RunFrames(1);
    EXPECT_FLOAT_EQ(seen, 0.01f);
    // Once the steps are done, the delta is the frame's own again.
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.02f);
}

TEST(FrameOrder, BadTimeSettingsAreRefused) {
    CapturingLogSink log;
    Engine engine;
    engine.time().SetTimeScale(-1.0f);
    engine.time().SetFixedDeltaTime(0.0f);
    // A refused value leaves the earlier setting in place and logs one error.
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace brickfall::testing
