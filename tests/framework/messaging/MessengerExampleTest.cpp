/*
 * Runs the shipped messenger example and reads its debug traces from the log, to check who hears
 * each ping, in which order and when. Each trace is one log entry: the event on its first line,
 * then a line for each callback reached. The scene does the sending by itself; the test only
 * advances time, destroys one listener between the two pings and compares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/FrameworkTypes.h"
#include "framework/messaging/examples/PingListener.h"
#include "tests/support/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps only the messenger's own entries, so other information logged by the engine or the example
// cannot upset the comparison.
std::vector<std::string> Traces(const CapturingLogSink& log) {
    std::vector<std::string> traces;
    for (const std::string& text : log.Texts(LogLevel::Info)) {
        if (text.starts_with("[Msg] ")) {
            traces.push_back(text);
        }
    }
    return traces;
}

// The shipped example: three listeners registered Low, High, Normal; a sender that pings
// once at once and once half a second later.
TEST(MessengerExample, PingsReachTheListenersByPriorityAndTheDelayedOneComesLater) {
    CapturingLogSink log;
    Engine engine;
    FrameworkTypes::Register(TypeRegistry::Of(engine));
    LoadExampleScene(engine, BRICKFALL_SOURCE_ASSETS, "examples/messenger");
    // Half a second is four steps of 0.125: after the first frame, three more stay silent and the
    // fourth brings the delayed ping.
    HeadlessDriver frames(engine, 0.125f);

    frames.RunFrames(1);
    EXPECT_THAT(Traces(log), ElementsAre("[Msg] Send PingEvent 1\n\tFirst (PingListener).OnPing"
                                         "\n\tMiddle (PingListener).OnPing"
                                         "\n\tLast (PingListener).OnPing"));
    // A listener that goes takes itself off the table.
    engine.Destroy(*engine.Find("Listeners/First"));
    // Forgets the first ping's trace, so the silence checked next is that of the three frames
    // alone.
    log.Clear();
    frames.RunFrames(3);
    EXPECT_THAT(Traces(log), IsEmpty());
    frames.RunFrames(1);
    EXPECT_THAT(Traces(log), ElementsAre("[Msg] Send PingEvent 2\n\tMiddle (PingListener).OnPing"
                                         "\n\tLast (PingListener).OnPing"));
    EXPECT_THAT(engine.Find("Listeners/Last")->GetComponent<PingListener>()->heard(),
                ElementsAre(1, 2));
    EXPECT_THAT(log.Texts(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
