#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/examples/EventLogger.h"
#include "framework/events/examples/GreetingEvent.h"
#include "tests/support/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shipped example: a hall whose dispatcher has a default listener and two child rooms,
// each with a greeting listener; the hall raises one greeting when the scene starts.
TEST(EventDispatcherExample, TheHallsGreetingReachesItsDefaultListenerThenEveryRoom) {
    CapturingLogSink log;
    Engine engine;
    FrameworkTypes::Register(TypeRegistry::Of(engine));
    LoadExampleScene(engine, BRICKFALL_SOURCE_ASSETS, "examples/event_dispatcher");
    engine.RunFrame();
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Hall heard event GreetingEvent", "Kitchen heard greeting hello",
                            "Attic heard greeting hello"));

    // A room that goes leaves the chain; the others still hear.
    engine.DestroyImmediate(*engine.Find("Hall/Kitchen"));
    EventLogger* attic = engine.Find("Hall/Attic")->GetComponent<EventLogger>();
    engine.Find("Hall")->GetComponent<EventNode>()->dispatcher().Raise(GreetingEvent{"again"});
    EXPECT_THAT(attic->heard(), ElementsAre("greeting hello", "greeting again"));
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
