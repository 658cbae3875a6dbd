#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/platform/EventLog.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

TEST(EventLogTest, EachCallIsOneLineAppendedAfterWhatIsThere) {
    TemporaryFolder folder;
    folder.Put("events.jsonl", "{\"call\":\"Earlier\"}\n");
    {
        EventLog log(folder / "events.jsonl");
        EXPECT_TRUE(log.Append({{"service", "haptics"}, {"call", "Play"}}));
        // Readable at once, not only when the log is closed.
        EXPECT_EQ(folder.Contents("events.jsonl"),
                  "{\"call\":\"Earlier\"}\n{\"call\":\"Play\",\"service\":\"haptics\"}\n");
        EXPECT_TRUE(log.Append({{"call", "Stop"}}));
    }
    EXPECT_EQ(folder.Contents("events.jsonl"),
              "{\"call\":\"Earlier\"}\n{\"call\":\"Play\",\"service\":\"haptics\"}\n"
              "{\"call\":\"Stop\"}\n");
}

TEST(EventLogTest, UnwritableLogSaysSoOnceAndTheCallsGoOn) {
    TemporaryFolder folder;
    CapturingLogSink sink;
    const auto path = folder / "missing" / "events.jsonl";
    EventLog log(path);
    EXPECT_FALSE(log.Append({{"call", "Play"}}));
    EXPECT_FALSE(log.Append({{"call", "Play"}}));
    EXPECT_THAT(sink.Texts(LogLevel::Error),
                ::testing::ElementsAre("Event log " + path.string() + " could not be written"));
}

}  // namespace
}  // namespace brickfall::testing
