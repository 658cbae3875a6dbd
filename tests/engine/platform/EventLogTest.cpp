/*
 * Checks that EventLog appends one JSON line per call, that it keeps what the file already holds,
 * and that a failed write is reported through Append's result. The write failure of a full disk is
 * imitated in a forked child, which hands its verdict back as an exit status.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/CapturingLogSink.h"
#include "engine/platform/EventLog.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

TEST(EventLogTest, EachCallIsOneLineAppendedAfterWhatIsThere) {
    TemporaryFolder folder;
    folder.Put("events.jsonl", "{\"call\":\"Earlier\"}\n");
    {
        EventLog log(folder / "events.jsonl");
        // The keys are given as service, call but expected as call, service: the line is written
        // with its keys sorted.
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
    // The folder "missing" is never made, so the log file cannot be opened for writing.
    const auto path = folder / "missing" / "events.jsonl";
    EventLog log(path);
    EXPECT_FALSE(log.Append({{"call", "Play"}}));
    // The second failure still returns false but adds no second error to the sink.
    EXPECT_FALSE(log.Append({{"call", "Play"}}));
    EXPECT_THAT(sink.Texts(LogLevel::Error),
                ::testing::ElementsAre("Event log " + path.string() + " could not be written"));
}

// A full disk at the first call leaves no empty log behind to read as "no calls made".
TEST(EventLogTest, AFirstWriteThatFailsLeavesNoEmptyLog) {
    TemporaryFolder folder;
    // File size limits and signal handling apply to a whole process, so they are changed in a
    // child to leave the test runner able to write.
    ForkedChild child([&] {
        // Passing the size limit raises SIGXFSZ, which by default kills the process; ignored, the
        // write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        CapturingLogSink log;
        EventLog events(folder / "events.jsonl");
        // Exit status 0 means that Append reported the failure, 1 that it claimed success.
        return events.Append({{"event", "start"}}) ? 1 : 0;
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
    EXPECT_FALSE(std::filesystem::exists(folder / "events.jsonl"));
}

}  // namespace
}  // namespace brickfall::testing
