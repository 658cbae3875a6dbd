/*
 * Checks the order and reach of raised events by letting engine components write what they hear
 * into one shared journal. The components are bound to the dispatcher through delegates to their
 * member functions, and a raise goes through the default listeners, then the typed ones, then the
 * child dispatchers. Heard() empties the journal as it reads it, so an expectation covers just the
 * raises since the previous read. Several tests change lists, throw or destroy objects from inside
 * a listener, to pin down what a raise in progress still reaches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/examples/EventNode.h"

// Named (not anonymous) so the listings show readable type names.
namespace brickfall::dispatcher_test {

// The door number tells one raise from another in the journal; 0 is what a raise without an
// argument delivers.
struct Opened {
    int door = 0;
};
// No test adds a typed listener for this type, so it serves as the event that default listeners
// alone notice and as the type without a list.
struct Closed {};
// Polymorphic and passed as a base reference, so a test can tell the type argument of a raise from
// the real type of the object.
struct BaseEvent {
    virtual ~BaseEvent() = default;
};
struct DerivedEvent : BaseEvent {};

// Writes "name:Event" to a shared journal for every call; `during` runs inside OnOpened and
// OnAny.
class Ear : public Behaviour {
public:
    // Must be set before the first event arrives, since Note() dereferences it unchecked; Make()
    // points it at the fixture's journal.
    std::vector<std::string>* journal = nullptr;
    // Called after the line is noted, so a listener that throws or destroys something has still
    // left its trace. Empty means nothing more happens.
    std::function<void()> during;

    void OnOpened(const Opened& opened) {
        Note("Opened " + std::to_string(opened.door));
        Run();
    }
    void OnBase(const BaseEvent&) { Note("Base"); }
    // As<Opened>() gives null for another event type, which is how one default listener tells them
    // apart: Opened{3} is noted as "any Opened 3", Closed as "any other".
    void OnAny(const RaisedEvent& event) {
        const Opened* opened = event.As<Opened>();
        Note(opened ? "any Opened " + std::to_string(opened->door) : "any other");
        Run();
    }

private:
    void Note(const std::string& what) { journal->push_back(gameObject().name() + ":" + what); }
    // The check is needed because calling an empty std::function throws std::bad_function_call,
    // which would look like a failing listener.
    void Run() {
        if (during) {
            during();
        }
    }
};

// Builds a new delegate per call. Removing with OpenedOf(ear) therefore depends on delegates
// matching by listener and method, not by being the same delegate object.
EventDelegate<Opened> OpenedOf(Ear& ear) {
    return EventDelegate<Opened>::Of<&Ear::OnOpened>(ear);
}
DefaultEventDelegate AnyOf(Ear& ear) {
    return DefaultEventDelegate::Of<&Ear::OnAny>(ear);
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventDispatcherTest : public ::testing::Test {
protected:
    // The engine owns the component, so the returned reference ends with its game object; tests
    // that destroy the object must not use it afterwards.
    Ear& Make(const std::string& name) {
        auto* ear = engine.CreateGameObject(name).AddComponent<Ear>();
        ear->journal = &journal;
        return *ear;
    }
    // Leaves the journal empty, so a second read without a raise in between yields nothing.
    std::vector<std::string> Heard() { return std::exchange(journal, {}); }
    // Runs `action` once, the first time the listener is called.
    static std::function<void()> Once(std::function<void()> action) {
        // The flag lives inside the mutable closure and is set before the action runs, so a nested
        // call made by the action itself does not run it again.
        return [action = std::move(action), done = false]() mutable {
            if (!std::exchange(done, true)) {
                action();
            }
        };
    }

    // Members are destroyed in reverse order: the dispatcher goes first, then the journal and the
    // engine, and the log sink last.
    CapturingLogSink log;
    Engine engine;
    std::vector<std::string> journal;
    EventDispatcher dispatcher;
};

// The typed listener is added first and still hears second, so the order comes from the kind of
// listener, not from the time of adding. Closed yields a single line because no typed list exists
// for it.
TEST_F(EventDispatcherTest, DefaultListenersHearEveryEventBeforeTheTypedOnes) {
    dispatcher.AddListener(OpenedOf(Make("typed")));
    dispatcher.AddDefaultListener(AnyOf(Make("default")));
    dispatcher.Raise(Opened{3});
    dispatcher.Raise(Closed{});
    dispatcher.Raise<Opened>();  // a new, default-made event
    EXPECT_THAT(Heard(), ElementsAre("default:any Opened 3", "typed:Opened 3", "default:any other",
                                     "default:any Opened 0", "typed:Opened 0"));
}

// Raise(derived) deduces DerivedEvent, for which nothing is listed, and the base class is not
// tried. Naming BaseEvent explicitly finds the listener for the same object.
TEST_F(EventDispatcherTest, TypedListenersArePickedByTheTypeArgumentOfTheRaise) {
    dispatcher.AddListener(EventDelegate<BaseEvent>::Of<&Ear::OnBase>(Make("base")));
    const DerivedEvent derived;
    dispatcher.Raise(derived);
    EXPECT_THAT(Heard(), IsEmpty());
    dispatcher.Raise<BaseEvent>(derived);
    EXPECT_THAT(Heard(), ElementsAre("base:Base"));
}

// The result of RemoveListener tells whether a list exists for the type, not whether a listener
// was taken out: the list stays when it becomes empty, so the second removal returns true as well.
TEST_F(EventDispatcherTest, EachListenerIsListedOnceAndRemovalSaysWhetherTheTypeHasAList) {
    Ear& ear = Make("ear");
    EXPECT_FALSE(dispatcher.RemoveListener(OpenedOf(ear))) << "no list for the type yet";
    dispatcher.AddListener(OpenedOf(ear));
    dispatcher.AddListener(OpenedOf(ear));
    dispatcher.AddDefaultListener(AnyOf(ear));
    dispatcher.AddDefaultListener(AnyOf(ear));
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("ear:any Opened 1", "ear:Opened 1"));

    EXPECT_TRUE(dispatcher.RemoveListener(OpenedOf(ear)));
    EXPECT_TRUE(dispatcher.RemoveListener(OpenedOf(ear))) << "the type still has its list";
    dispatcher.RemoveDefaultListener(AnyOf(ear));
    dispatcher.RemoveDefaultListener(AnyOf(ear));
    dispatcher.Raise(Opened{2});
    EXPECT_THAT(Heard(), IsEmpty());
}

// Children are walked depth first. With child listed twice, its listener and the grandchild's are
// heard as a pair, and then that pair comes again.
TEST_F(EventDispatcherTest, ChildrenHearEveryRaiseAfterTheirParentOncePerTimeAdded) {
    EventDispatcher child;
    EventDispatcher grandchild;
    dispatcher.AddListener(OpenedOf(Make("parent")));
    child.AddListener(OpenedOf(Make("child")));
    grandchild.AddDefaultListener(AnyOf(Make("grandchild")));
    dispatcher.AddDispatcher(child);
    dispatcher.AddDispatcher(child);
    child.AddDispatcher(grandchild);
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("parent:Opened 1", "child:Opened 1", "grandchild:any Opened 1",
                                     "child:Opened 1", "grandchild:any Opened 1"));

    // One removal takes out one of the two entries, so child is heard once more below. The second
    // removal takes the last entry and the third finds none, hence false.
    EXPECT_TRUE(dispatcher.RemoveDispatcher(child));
    dispatcher.Raise(Opened{2});
    EXPECT_THAT(Heard(),
                ElementsAre("parent:Opened 2", "child:Opened 2", "grandchild:any Opened 2"));
    EXPECT_TRUE(dispatcher.RemoveDispatcher(child));
    EXPECT_FALSE(dispatcher.RemoveDispatcher(child));
    // Being detached from the parent leaves the child's own listeners and its grandchild in place.
    child.Raise(Opened{3});
    EXPECT_THAT(Heard(), ElementsAre("child:Opened 3", "grandchild:any Opened 3"));
}

// Both kinds of throw are covered: a std::exception contributes its what() text to the log line,
// while the thrown int has none and is logged as "unknown error". The faulty listeners still
// appear in the journal because they note the event before throwing.
TEST_F(EventDispatcherTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
    EventDispatcher child;
    Ear& faultyDefault = Make("faultyDefault");
    Ear& faulty = Make("faulty");
    faultyDefault.during = [] { throw std::runtime_error("no ear"); };
    faulty.during = [] { throw 7; };
    dispatcher.AddDefaultListener(AnyOf(faultyDefault));
    dispatcher.AddListener(OpenedOf(Make("first")));
    dispatcher.AddListener(OpenedOf(faulty));
    dispatcher.AddListener(OpenedOf(Make("third")));
    child.AddListener(OpenedOf(Make("child")));
    dispatcher.AddDispatcher(child);
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("faultyDefault:any Opened 1", "first:Opened 1",
                                     "faulty:Opened 1", "third:Opened 1", "child:Opened 1"));
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("[EventDispatcher] listener faultyDefault (Ear).OnAny failed on "
                            "brickfall::dispatcher_test::Opened: no ear",
                            "[EventDispatcher] listener faulty (Ear).OnOpened failed on "
                            "brickfall::dispatcher_test::Opened: unknown error"));
}

TEST_F(EventDispatcherTest, ListenersChangedDuringARaiseCountFromTheNextOne) {
    Ear& first = Make("first");
    Ear& second = Make("second");
    Ear& added = Make("added");
    Ear& defaultOne = Make("defaultOne");
    Ear& defaultTwo = Make("defaultTwo");
    Ear& typedByDefault = Make("typedByDefault");
    dispatcher.AddDefaultListener(AnyOf(defaultOne));
    dispatcher.AddDefaultListener(AnyOf(defaultTwo));
    dispatcher.AddListener(OpenedOf(first));
    dispatcher.AddListener(OpenedOf(second));
    defaultOne.during = Once([&] {
        // Removing a default listener must not make the walk skip the one after it.
        dispatcher.RemoveDefaultListener(AnyOf(defaultOne));
        // The typed list is copied after the default listeners ran.
        dispatcher.AddListener(OpenedOf(typedByDefault));
    });
    // The typed pass is already walking its copy at this point, so second still hears door 1 and
    // added does not. Both changes show at door 2.
    first.during = Once([&] {
        dispatcher.RemoveListener(OpenedOf(second));
        dispatcher.AddListener(OpenedOf(added));
    });
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(),
                ElementsAre("defaultOne:any Opened 1", "defaultTwo:any Opened 1", "first:Opened 1",
                            "second:Opened 1", "typedByDefault:Opened 1"));
    // Here typedByDefault comes before added because it was appended earlier, during the default
    // pass of the first raise.
    dispatcher.Raise(Opened{2});
    EXPECT_THAT(Heard(), ElementsAre("defaultTwo:any Opened 2", "first:Opened 2",
                                     "typedByDefault:Opened 2", "added:Opened 2"));
}

// Listener objects and the owners of child dispatchers are engine objects: the dispatcher
// must never reach one that is gone, however it went.
TEST_F(EventDispatcherTest, DestroyedListenersAndChildrenAreSkippedAndForgotten) {
    Ear& gone = Make("gone");
    Ear& killer = Make("killer");
    Ear& victim = Make("victim");
    Ear& stays = Make("stays");
    dispatcher.AddDefaultListener(AnyOf(gone));
    dispatcher.AddListener(OpenedOf(gone));
    dispatcher.AddListener(OpenedOf(killer));
    dispatcher.AddListener(OpenedOf(victim));
    dispatcher.AddListener(OpenedOf(stays));
    // This dispatcher belongs to a component, so destroying the node's object also ends a
    // dispatcher that the parent still lists as a child.
    auto* node = engine.CreateGameObject("node").AddComponent<EventNode>();
    node->dispatcher().AddListener(OpenedOf(Make("inNode")));
    dispatcher.AddDispatcher(node->dispatcher());

    engine.DestroyImmediate(gone.gameObject());
    // The victim is listed after the killer and dies while the pass is under way. Copying the list
    // is thus not enough; a listener has to be checked right before its call.
    killer.during = [&] { engine.DestroyImmediate(victim.gameObject()); };
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("killer:Opened 1", "stays:Opened 1", "inNode:Opened 1"));

    // The lambda refers to victim, which no longer exists, so it must not run in the second raise.
    killer.during = nullptr;
    engine.DestroyImmediate(node->gameObject());
    dispatcher.Raise(Opened{2});
    EXPECT_THAT(Heard(), ElementsAre("killer:Opened 2", "stays:Opened 2"));
    // Dead entries are dropped from the lists, not merely passed over.
    EXPECT_THAT(dispatcher.dispatchers(), IsEmpty());
    EXPECT_THAT(dispatcher.defaultDelegate(), IsEmpty());
}

// The dispatcher is gone once destroyer returns, while its Raise is still on the stack, so Raise
// must not touch its members after that call. The typed listener and the child outlive the node,
// yet neither hears the event.
TEST_F(EventDispatcherTest, AListenerThatDestroysTheDispatchersOwnerEndsTheRaiseSafely) {
    auto* node = engine.CreateGameObject("node").AddComponent<EventNode>();
    EventDispatcher child;
    Ear& destroyer = Make("destroyer");
    destroyer.during = [&] { engine.DestroyImmediate(node->gameObject()); };
    node->dispatcher().AddDefaultListener(AnyOf(destroyer));
    node->dispatcher().AddListener(OpenedOf(Make("typed")));
    node->dispatcher().AddDispatcher(child);
    child.AddListener(OpenedOf(Make("child")));
    node->dispatcher().Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("destroyer:any Opened 1"));
}

// Covers the direct loop and the one through a child: dispatcher already leads to child, so adding
// dispatcher below child would close a circle. Both attempts are refused with an error, and the
// raise ends after one line.
TEST_F(EventDispatcherTest, ADispatcherCantBeAddedBelowItself) {
    EventDispatcher child;
    dispatcher.AddListener(OpenedOf(Make("parent")));
    dispatcher.AddDispatcher(child);
    dispatcher.AddDispatcher(dispatcher);
    child.AddDispatcher(dispatcher);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_THAT(log.Texts(LogLevel::Error)[0],
                "[EventDispatcher] a dispatcher can't be added below itself: raising would never "
                "end");
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), ElementsAre("parent:Opened 1"));
    EXPECT_THAT(child.dispatchers(), IsEmpty());
}

// Unlike RemoveListener, which keeps an emptied list, this drops the lists themselves, so the
// removal at the end returns false.
TEST_F(EventDispatcherTest, UnregisterAllForgetsListenersAndChildren) {
    EventDispatcher child;
    child.AddListener(OpenedOf(Make("child")));
    dispatcher.AddListener(OpenedOf(Make("typed")));
    dispatcher.AddDefaultListener(AnyOf(Make("default")));
    dispatcher.AddDispatcher(child);
    dispatcher.UnregisterAll();
    dispatcher.Raise(Opened{1});
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_FALSE(dispatcher.RemoveListener(OpenedOf(*engine.Find("typed")->GetComponent<Ear>())));
}

// A listing has a count line per type, then three indented lines and a blank one per listener, and
// a closing blank line. The full listing puts Opened before BaseEvent, the order in which they
// were first added.
TEST_F(EventDispatcherTest, TheListingsDescribeEachTypesListeners) {
    dispatcher.AddListener(OpenedOf(Make("a")));
    dispatcher.AddListener(OpenedOf(Make("b")));
    dispatcher.AddListener(EventDelegate<BaseEvent>::Of<&Ear::OnBase>(Make("c")));
    const std::string opened =
        "2 listener(s) for the event brickfall::dispatcher_test::Opened\n"
        "\tTarget class brickfall::dispatcher_test::Ear\n"
        "\tTarget instance a (Ear)\n"
        "\tTarget Method void OnOpened(const brickfall::dispatcher_test::Opened&)\n"
        "\n"
        "\tTarget class brickfall::dispatcher_test::Ear\n"
        "\tTarget instance b (Ear)\n"
        "\tTarget Method void OnOpened(const brickfall::dispatcher_test::Opened&)\n"
        "\n"
        "\n";
    const std::string base =
        "1 listener(s) for the event brickfall::dispatcher_test::BaseEvent\n"
        "\tTarget class brickfall::dispatcher_test::Ear\n"
        "\tTarget instance c (Ear)\n"
        "\tTarget Method void OnBase(const brickfall::dispatcher_test::BaseEvent&)\n"
        "\n"
        "\n";
    std::string one = "before\n";
    dispatcher.DEBUG_PrintListenersForType<Opened>(one);
    EXPECT_EQ(one, "before\n" + opened) << "the description is appended";
    std::string none;
    // This overload takes the type at run time; a type without a list still gets a sentence of its
    // own instead of empty text.
    dispatcher.DEBUG_PrintListenersForType(typeid(Closed), none);
    EXPECT_EQ(none, "There are no listeners for the event brickfall::dispatcher_test::Closed\n\n");
    std::string all;
    dispatcher.DEBUG_PrintAllListeners(all);
    EXPECT_EQ(all, opened + base);
}

}  // namespace brickfall::dispatcher_test
