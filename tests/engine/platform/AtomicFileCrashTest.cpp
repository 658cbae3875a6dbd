/*
 * Checks that AtomicFile keeps its saved content when a writer is killed or the system stops a
 * write halfway. In the first test a writer saves numbered records and publishes each finished
 * number, while the reading side checks what is left on disk. Every record carries a payload
 * computed from its number, so a reader can tell a whole record from a damaged one without knowing
 * what was written last. In the second test a child process runs into a file size limit and sends
 * its logged errors back through a pipe.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/KillLoop.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

using ::testing::ElementsAre;

constexpr size_t kPayloadSize = 4096;

// Derived from the counter, so a record mixing two writes cannot pass as whole.
std::string PayloadFor(long counter) {
    std::string payload(kPayloadSize, ' ');
    for (size_t i = 0; i < payload.size(); ++i) {
        // Counter 0 starts with "ah" and counter 1 with "fm": each step of the counter shifts
        // every letter by five, so neighbouring records differ in every payload byte.
        payload[i] = static_cast<char>('a' + (static_cast<size_t>(counter) * 31 + i * 7) % 26);
    }
    return payload;
}

std::string RecordFor(long counter) {
    return nlohmann::json{{"counter", counter}, {"payload", PayloadFor(counter)}}.dump();
}

// Gives the counter only if the payload is the one that belongs to it; text cut short, other JSON
// or a mismatched payload gives nothing.
std::optional<long> CounterOf(std::string_view record) {
    // The last argument turns exceptions off. Broken text then gives a discarded value, which is
    // not an object.
    const auto json = nlohmann::json::parse(record.begin(), record.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto counter = json.find("counter");
    const auto payload = json.find("payload");
    // The order matters: both members must exist before they are dereferenced, and the counter
    // must be an integer before it is converted.
    if (counter == json.end() || payload == json.end() || !counter->is_number_integer() ||
        *payload != PayloadFor(counter->get<long>())) {
        return std::nullopt;
    }
    return counter->get<long>();
}

bool IsWholeRecord(std::string_view record) {
    return CounterOf(record).has_value();
}

// Returns only when a write fails; otherwise it loops until the process is killed.
int WriteRecordsUntilKilled(const AtomicFile& file, long first, std::atomic<long>& completed) {
    for (long counter = first;; ++counter) {
        if (!file.Write(RecordFor(counter))) {
            return EXIT_FAILURE;
        }
        // Stored only after Write has returned, so the number never runs ahead of the disk. A kill
        // between the two lines leaves a record one later than the stored number, which is why a
        // later record is accepted too.
        completed.store(counter);
    }
}

TEST(AtomicFileCrashTest, KilledWriterAlwaysLeavesTheLastCompletedRecordOrALaterOne) {
    TemporaryFolder folder;
    const AtomicFile file(folder / "progress.json");
    // Saves a record before any writer is killed, so there is always one to find.
    ASSERT_TRUE(file.Write(RecordFor(0)));
    CapturingLogSink sink;

    KillLoop::Run(
        [&](long first, std::atomic<long>& completed) {
            return WriteRecordsUntilKilled(file, first, completed);
        },
        [&]() -> std::optional<long> {
            const std::optional<std::string> record = file.Read(IsWholeRecord);
            // A quarantined copy would mean that a read judged a file damaged, so it counts as a
            // failure even if the backup gave a good record.
            if (std::filesystem::exists(AtomicFile::QuarantinePathOf(file.path())) ||
                std::filesystem::exists(AtomicFile::QuarantinePathOf(file.backupPath()))) {
                ADD_FAILURE() << "a whole file was taken for damaged";
                return std::nullopt;
            }
            return record ? CounterOf(*record) : std::nullopt;
        });
    EXPECT_EQ(sink.Count(LogLevel::Warning), 0);
    // No temporary file of a killed writer may remain after the last read.
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.bak"));
}

// The kernel itself refuses to grow the temporary file past the limit.
std::string ErrorsOfWriteOverFileSizeLimit(const AtomicFile& file, size_t contentSize) {
    // The child has its own copy of memory, so what its sink captures would be lost to the parent
    // without a pipe.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    ForkedChild writer([&] {
        CapturingLogSink sink;
        const rlimit limit{1024, 1024};
        ::signal(SIGXFSZ, SIG_IGN);
        // Going over the limit raises SIGXFSZ, which by default ends the process; with the signal
        // ignored, the write fails with an error that can be logged. Both settings are made in the
        // child, so the test process keeps its own limit.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || file.Write(std::string(contentSize, 'x'))) {
            return EXIT_FAILURE;
        }
        for (const std::string& text : sink.Texts(LogLevel::Error)) {
            const std::string line = text + "\n";
            static_cast<void>(::write(pipeEnds[1], line.data(), line.size()));
        }
        return EXIT_SUCCESS;
    });
    ::close(pipeEnds[1]);
    // The parent's write end is closed by now. While it stayed open, the loop below would never
    // see the end of the pipe.
    std::string errors;
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        errors.append(buffer, static_cast<size_t>(count));
    }
    ::close(pipeEnds[0]);
    // Waits only after the pipe is drained, so the child cannot hang on a full pipe while the
    // parent waits for it.
    const int status = writer.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
        << "the write over the limit did not fail";
    return errors;
}

TEST(AtomicFileCrashTest, WriteStoppedByTheFileSizeLimitLeavesBothCopiesUntouched) {
    TemporaryFolder folder;
    const AtomicFile file(folder / "progress.json");
    ASSERT_TRUE(file.Write("first"));
    ASSERT_TRUE(file.Write("second"));

    // 64 KiB against a limit of 1024 bytes, so the write fails while the temporary file is being
    // filled, before either saved copy is touched.
    const std::string errors = ErrorsOfWriteOverFileSizeLimit(file, 64 * 1024);

    EXPECT_EQ(errors, "Could not save \"" + file.path().string() +
                          "\": writing the temporary file: File too large\n");
    EXPECT_EQ(folder.Contents("progress.json"), "second");
    EXPECT_EQ(folder.Contents("progress.json.bak"), "first");
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.bak"));
}

}  // namespace
}  // namespace brickfall
