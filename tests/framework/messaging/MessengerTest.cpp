/*
 * Checks how events travel from a messenger to the callbacks registered for them: by priority, by
 * run-time type, at once or after a delay, and while listeners are added, removed or destroyed.
 * Recorder components write each call they get into one shared journal, and a test compares the
 * journal, and often the log, with what it expects. Reading the journal empties it, so each check
 * covers only the calls since the last one. Registrations live in a table that belongs to the
 * engine, not to a single messenger component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/messaging/MessengerSystem.h"

// Named (not anonymous) so log lines show readable type names.
namespace brickfall::messenger_test {

// The number tells one send from another in the journal: Hit(2) heard by "a" is written as "a:Hit
// 2".
struct Hit : IGameEvent {
    int number = 0;
    explicit Hit(int n = 0) : number(n) {}
};
struct Other : IGameEvent {};
struct BaseEvent : IGameEvent {};
// Gives an event whose run-time type can differ from the type it is sent as.
struct DerivedEvent : BaseEvent {};

// Writes "name:Event" to a shared journal for every call; `during` runs inside OnHit.
class Recorder : public Behaviour {
public:
    // Has to be set before the first event arrives, as Note writes through it unchecked; Make does
    // so.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> during;

    void OnHit(const Hit& hit) {
        Note("Hit " + std::to_string(hit.number));
        // Runs after the note is written, so a call is on record even when this function throws or
        // destroys objects.
        if (during) {
            during();
        }
    }
    void OnOther(const Other&) { Note("Other"); }
    void OnBase(const BaseEvent&) { Note("Base"); }
    void OnDerived(const DerivedEvent&) { Note("Derived"); }

private:
    void Note(const std::string& what) { journal->push_back(gameObject().name() + ":" + what); }
};

// Builds a new callback on each call. Removal still works with it, because callbacks are matched
// by their target and method and not by being the same object.
Callback<Hit> HitOf(Recorder& recorder) {
    return Callback<Hit>::Of<&Recorder::OnHit>(recorder);
}
Callback<Other> OtherOf(Recorder& recorder) {
    return Callback<Other>::Of<&Recorder::OnOther>(recorder);
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MessengerTest : public ::testing::Test {
protected:
    // The engine owns the recorder, so the reference holds only until its game object is
    // destroyed.
    Recorder& Make(const std::string& name) {
        auto* recorder = engine.CreateGameObject(name).AddComponent<Recorder>();
        recorder->journal = &journal;
        return *recorder;
    }
    MessengerSystem& NewMessenger() {
        return *engine.CreateGameObject("Messenger").AddComponent<MessengerSystem>();
    }
    // Hands over the journal and leaves it empty, so asking twice in a row gives nothing the
    // second time.
    std::vector<std::string> Heard() { return std::exchange(journal, {}); }

    CapturingLogSink log;
    Engine engine;
    std::vector<std::string> journal;
    // Members are initialised in the order they are declared, so this must stay below the engine
    // it is created in.
    MessengerSystem& messenger = NewMessenger();
};

TEST_F(MessengerTest, HighThenNormalThenLowEachInRegistrationOrder) {
    messenger.AddListener(HitOf(Make("late")), Priority::Low);
    messenger.AddListener(HitOf(Make("first")), Priority::High);
    messenger.AddListener(HitOf(Make("middle")), Priority::Normal);
    // Registered last of all, yet heard second: priority comes first, and registration order
    // decides only within High.
    messenger.AddListener(HitOf(Make("second")), Priority::High);
    messenger.Send(Hit(1));
    EXPECT_THAT(Heard(), ElementsAre("first:Hit 1", "second:Hit 1", "middle:Hit 1", "late:Hit 1"));
}

TEST_F(MessengerTest, OnlyListenersOfTheEventsOwnRunTimeTypeHearIt) {
    messenger.AddListener(Callback<BaseEvent>::Of<&Recorder::OnBase>(Make("base")));
    messenger.AddListener(Callback<DerivedEvent>::Of<&Recorder::OnDerived>(Make("derived")));
    messenger.Send(DerivedEvent());
    EXPECT_THAT(Heard(), ElementsAre("derived:Derived"));
    const DerivedEvent derived;
    messenger.Send<BaseEvent>(derived);  // handed over as its base: still a derived event
    EXPECT_THAT(Heard(), ElementsAre("derived:Derived"));
    messenger.Send(BaseEvent());
    EXPECT_THAT(Heard(), ElementsAre("base:Base"));
}

TEST_F(MessengerTest, TheDebugTraceNamesTheEventAndEveryCallbackItReached) {
    // Without this flag a send leaves no trace in the log.
    messenger.debug = true;
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    messenger.AddListener(HitOf(b), Priority::Low);
    messenger.AddListener(HitOf(a), Priority::High);
    messenger.Send(Hit(2));
    messenger.Send(Other());  // nobody ever listened: nothing delivered, nothing logged
    messenger.RemoveListener(HitOf(a));
    messenger.RemoveListener(HitOf(b));
    messenger.Send(Hit(3));  // a list, but empty: the trace is its first line
    // One entry for each traced send, listing callbacks in delivery order: "a" comes first for its
    // High priority although "b" was registered earlier.
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("[Msg] Send brickfall::messenger_test::Hit\n\ta (Recorder).OnHit"
                            "\n\tb (Recorder).OnHit",
                            "[Msg] Send brickfall::messenger_test::Hit"));
    EXPECT_THAT(Heard(), ElementsAre("a:Hit 2", "b:Hit 2"));
}

TEST_F(MessengerTest, ADelayWaitsThatManySecondsOfScaledTime) {
    messenger.AddListener(HitOf(Make("a")));
    messenger.Send(Hit(1), 0.0f);
    messenger.Send(Hit(2), -1.0f);
    EXPECT_THAT(Heard(), ElementsAre("a:Hit 1", "a:Hit 2")) << "no delay: before Send returns";

    messenger.Send(Hit(3), 0.5f);
    HeadlessDriver frames(engine, 0.125f);
    // 0.5 seconds at 0.125 a frame is four frames: three silent ones, then the delivery.
    frames.RunFrames(3);
    EXPECT_THAT(Heard(), IsEmpty());
    frames.RunFrames(1);
    EXPECT_THAT(Heard(), ElementsAre("a:Hit 3"));

    // At half speed a frame adds 0.0625 seconds, so the same delay now takes eight frames: seven
    // silent ones, then the delivery.
    engine.time().SetTimeScale(0.5f);
    messenger.Send(Hit(4), 0.5f);
    frames.RunFrames(7);
    EXPECT_THAT(Heard(), IsEmpty());
    frames.RunFrames(1);
    EXPECT_THAT(Heard(), ElementsAre("a:Hit 4"));
}

TEST_F(MessengerTest, DoubleRegistrationAndUnknownRemovalWarnAndChangeNothing) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    messenger.AddListener(HitOf(a), Priority::Low);
    messenger.AddListener(HitOf(b), Priority::Normal);
    messenger.AddListener(HitOf(a), Priority::High);  // keeps Low
    messenger.RemoveListener(OtherOf(a));
    messenger.Send(Hit(1));
    // Hearing "a" once and after "b" shows both halves of the rule: the repeated registration
    // added no second entry and did not raise the first one to High.
    EXPECT_THAT(Heard(), ElementsAre("b:Hit 1", "a:Hit 1"));
    messenger.RemoveListener(HitOf(a));
    messenger.RemoveListener(HitOf(a));
    messenger.Send(Hit(2));
    EXPECT_THAT(Heard(), ElementsAre("b:Hit 2"));
    EXPECT_THAT(
        log.Texts(LogLevel::Warning),
        ElementsAre(
            "[Core] listener a (Recorder).brickfall::messenger_test::Hit is alredy registered",
            "[Core] listener a (Recorder).brickfall::messenger_test::Other not found",
            "[Core] listener a (Recorder).brickfall::messenger_test::Hit not found"));
}

TEST_F(MessengerTest, RemoveListenersTakesOneTargetOffEveryTypeAndLeavesTheOthers) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    messenger.AddListener(HitOf(a));
    messenger.AddListener(HitOf(b));
    messenger.AddListener(OtherOf(a));
    messenger.AddListener(OtherOf(b));
    // Takes "a" off both event types in one call. Each removal is logged as information even
    // though debug is off, and none counts as a warning.
    messenger.RemoveListeners(a);
    messenger.Send(Hit(1));
    messenger.Send(Other());
    EXPECT_THAT(Heard(), ElementsAre("b:Hit 1", "b:Other"));
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Removing a (Recorder).brickfall::messenger_test::Hit",
                            "Removing a (Recorder).brickfall::messenger_test::Other"));
    EXPECT_THAT(log.Texts(LogLevel::Warning), IsEmpty());
}

TEST_F(MessengerTest, ChangesDuringADeliveryFollowThePrioritySnapshots) {
    Recorder& first = Make("first");
    Recorder& second = Make("second");
    Recorder& normal = Make("normal");
    Recorder& lateHigh = Make("lateHigh");
    Recorder& lateLow = Make("lateLow");
    messenger.AddListener(HitOf(first), Priority::High);
    messenger.AddListener(HitOf(second), Priority::High);
    messenger.AddListener(HitOf(normal), Priority::Normal);
    // The flag lives inside the lambda and lets the changes happen during the first event only.
    // Otherwise the second event would repeat the removals and registrations.
    first.during = [&, done = false]() mutable {
        if (std::exchange(done, true)) {
            return;
        }
        messenger.RemoveListener(HitOf(second));  // already in the High snapshot: still called
        messenger.RemoveListener(HitOf(normal));  // the Normal snapshot is not taken yet
        messenger.AddListener(HitOf(lateHigh), Priority::High);  // too late for High
        messenger.AddListener(HitOf(lateLow), Priority::Low);    // Low is still to come
    };
    messenger.Send(Hit(1));
    // Each priority's list is copied when its turn comes, not when the send begins. That is why
    // "second" is still called, while "normal" is not and "lateLow" is.
    EXPECT_THAT(Heard(), ElementsAre("first:Hit 1", "second:Hit 1", "lateLow:Hit 1"));
    messenger.Send(Hit(2));
    // The next send copies the lists afresh, so all four changes now show; "lateHigh" comes after
    // "first" as the later registration.
    EXPECT_THAT(Heard(), ElementsAre("first:Hit 2", "lateHigh:Hit 2", "lateLow:Hit 2"));
}

TEST_F(MessengerTest, ACallbackThatThrowsEndsThatDelivery) {
    Recorder& thrower = Make("thrower");
    messenger.AddListener(HitOf(thrower), Priority::High);
    messenger.AddListener(HitOf(Make("after")), Priority::Low);
    thrower.during = [] { throw std::runtime_error("boom"); };
    // A send without delay runs the callbacks inside the call, so the exception reaches the sender
    // and the Low listener is never reached.
    EXPECT_THROW(messenger.Send(Hit(1)), std::runtime_error);
    EXPECT_THAT(Heard(), ElementsAre("thrower:Hit 1"));

    messenger.Send(Hit(2), 0.1f);
    // One step of 0.125 seconds covers the delay of 0.1. Here the sender has long returned, so the
    // exception ends up in the log as a failed sequence instead of leaving RunFrame.
    HeadlessDriver(engine, 0.125f).RunFrames(1);
    EXPECT_THAT(Heard(), ElementsAre("thrower:Hit 2"));
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("Sequence 'Send' failed: boom"));
    thrower.during = nullptr;
    messenger.Send(Hit(3));
    EXPECT_THAT(Heard(), ElementsAre("thrower:Hit 3", "after:Hit 3")) << "the table is intact";
}

// The table outlives the objects in it: a listener that never removed itself must not be
// called once its object is gone, however it went.
TEST_F(MessengerTest, AListenerWhoseObjectIsDestroyedIsNeverCalledAgain) {
    Recorder& gone = Make("gone");
    Recorder& later = Make("later");
    Recorder& stays = Make("stays");
    messenger.AddListener(HitOf(gone), Priority::High);
    messenger.AddListener(HitOf(later), Priority::Normal);
    messenger.AddListener(HitOf(stays), Priority::Low);

    engine.DestroyImmediate(gone.gameObject());
    stays.during = [&] { engine.Destroy(later.gameObject()); };  // at the end of the phase
    // "later" is still heard: its turn comes before that of "stays", whose callback asks for its
    // destruction, and that request is carried out later.
    messenger.Send(Hit(1));
    EXPECT_THAT(Heard(), ElementsAre("later:Hit 1", "stays:Hit 1"));
    // Must be reset before the next send, or the callback would use "later" after its object is
    // gone.
    stays.during = nullptr;
    // Lets the pending destruction happen before the next event is sent.
    engine.RunFrame();
    Make("newcomer");  // may take a freed slot: it must not inherit a registration
    messenger.Send(Hit(2));
    EXPECT_THAT(Heard(), ElementsAre("stays:Hit 2"));
}

TEST_F(MessengerTest, AListenerDestroyedByAnEarlierCallbackIsSkipped) {
    Recorder& killer = Make("killer");
    Recorder& victim = Make("victim");
    messenger.debug = true;
    messenger.AddListener(HitOf(killer), Priority::High);
    messenger.AddListener(HitOf(victim), Priority::High);
    // Both listeners are in the same High copy, so being in the copy is not enough: each target is
    // checked for being alive just before its call. A listener that was merely removed would still
    // be called.
    killer.during = [&] { engine.DestroyImmediate(victim.gameObject()); };
    messenger.Send(Hit(1));
    EXPECT_THAT(Heard(), ElementsAre("killer:Hit 1"));
    EXPECT_THAT(
        log.Texts(LogLevel::Info),
        ElementsAre("[Msg] Send brickfall::messenger_test::Hit\n\tkiller (Recorder).OnHit"));
}

TEST_F(MessengerTest, EveryMessengerOfTheEngineSharesOneTableThatOutlivesThem) {
    messenger.AddListener(HitOf(Make("a")));
    // From here on the fixture's own messenger reference must not be used, as its component is
    // gone; the registration made through it remains.
    engine.DestroyImmediate(messenger.gameObject());
    MessengerSystem& another = NewMessenger();
    another.Send(Hit(1));
    EXPECT_THAT(Heard(), ElementsAre("a:Hit 1"));

    Engine otherEngine;  // another application: its own table
    auto* stranger = otherEngine.CreateGameObject("m").AddComponent<MessengerSystem>();
    stranger->Send(Hit(2));
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(MessengerTest, DebugLogListsEachTypeFromTheLastListenerToTheFirst) {
    messenger.AddListener(HitOf(Make("a")));
    messenger.AddListener(OtherOf(Make("b")));
    messenger.AddListener(Callback<Hit>::Of<&Recorder::OnHit>(Make("c")));
    // Leaves only the lines of the listing to compare.
    log.Clear();
    messenger.DebugLog();
    // A line names the event, the type of the target and the method, but not the game object, so
    // the two Hit listeners give equal lines.
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Hit => brickfall::messenger_test::Recorder: OnHit",
                            "Hit => brickfall::messenger_test::Recorder: OnHit",
                            "Other => brickfall::messenger_test::Recorder: OnOther"));
}

}  // namespace brickfall::messenger_test
