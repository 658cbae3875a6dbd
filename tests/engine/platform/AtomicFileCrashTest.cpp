#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/CapturingLogSink.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

using ::testing::ElementsAre;

constexpr int kDefaultKills = 300;
constexpr int kMaxMicrosecondsBeforeKill = 2000;
constexpr size_t kPayloadSize = 4096;

int KillCount() {
    const char* text = std::getenv("BRICKFALL_SOAK_KILLS");
    if (text == nullptr) {
        return kDefaultKills;
    }
    const std::string_view value(text);
    int count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc() || end != value.data() + value.size() || count <= 0) {
        ADD_FAILURE() << "BRICKFALL_SOAK_KILLS must be a positive whole number, not \"" << value
                      << "\"";
        return kDefaultKills;
    }
    return count;
}

// Derived from the counter, so a record mixing two writes cannot pass as whole.
std::string PayloadFor(long counter) {
    std::string payload(kPayloadSize, ' ');
    for (size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<char>('a' + (static_cast<size_t>(counter) * 31 + i * 7) % 26);
    }
    return payload;
}

std::string RecordFor(long counter) {
    return nlohmann::json{{"counter", counter}, {"payload", PayloadFor(counter)}}.dump();
}

std::optional<long> CounterOf(std::string_view record) {
    const auto json = nlohmann::json::parse(record.begin(), record.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto counter = json.find("counter");
    const auto payload = json.find("payload");
    if (counter == json.end() || payload == json.end() || !counter->is_number_integer() ||
        *payload != PayloadFor(counter->get<long>())) {
        return std::nullopt;
    }
    return counter->get<long>();
}

bool IsWholeRecord(std::string_view record) {
    return CounterOf(record).has_value();
}

// Lives in memory shared with forked writers, so the parent learns of every finished write.
std::shared_ptr<std::atomic<long>> SharedCounter() {
    void* memory = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::system_error(errno, std::generic_category(), "mmap");
    }
    return {new (memory) std::atomic<long>(0),
            [](std::atomic<long>* counter) { ::munmap(counter, sizeof(*counter)); }};
}

int WriteRecordsUntilKilled(const AtomicFile& file, long first, std::atomic<long>& completed) {
    for (long counter = first;; ++counter) {
        if (!file.Write(RecordFor(counter))) {
            return EXIT_FAILURE;
        }
        completed.store(counter);
    }
}

void WaitForFirstWrite(const std::atomic<long>& completed) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (completed.load() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

TEST(AtomicFileCrashTest, KilledWriterAlwaysLeavesTheLastCompletedRecordOrALaterOne) {
    TemporaryFolder folder;
    const AtomicFile file(folder / "progress.json");
    ASSERT_TRUE(file.Write(RecordFor(0)));
    const std::shared_ptr<std::atomic<long>> completed = SharedCounter();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> microsecondsBeforeKill(0, kMaxMicrosecondsBeforeKill);
    CapturingLogSink sink;

    long next = 1;
    const int kills = KillCount();
    for (int kill = 0; kill < kills; ++kill) {
        ForkedChild writer([&] { return WriteRecordsUntilKilled(file, next, *completed); });
        if (kill == 0) {
            // On a busy machine random kills may all land before any write ends; the first
            // writer lives until it has finished one, so the test always checks a kept write.
            WaitForFirstWrite(*completed);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(microsecondsBeforeKill(random)));
        }
        writer.Kill();
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself on kill " << kill;

        const std::optional<std::string> record = file.Read(IsWholeRecord);
        ASSERT_TRUE(record) << "no whole record after kill " << kill;
        const long counter = *CounterOf(*record);
        ASSERT_GE(counter, completed->load()) << "a finished write was lost on kill " << kill;
        ASSERT_FALSE(std::filesystem::exists(AtomicFile::QuarantinePathOf(file.path())));
        ASSERT_FALSE(std::filesystem::exists(AtomicFile::QuarantinePathOf(file.backupPath())));
        next = counter + 1;
    }
    EXPECT_GT(completed->load(), 0) << "no write finished between kills, so none was tested";
    EXPECT_EQ(sink.Count(LogLevel::Warning), 0);
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.bak"));
}

// The kernel itself refuses to grow the temporary file past the limit.
std::string ErrorsOfWriteOverFileSizeLimit(const AtomicFile& file, size_t contentSize) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    ForkedChild writer([&] {
        CapturingLogSink sink;
        const rlimit limit{1024, 1024};
        ::signal(SIGXFSZ, SIG_IGN);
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
    std::string errors;
    char buffer[512];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        errors.append(buffer, static_cast<size_t>(count));
    }
    ::close(pipeEnds[0]);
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

    const std::string errors = ErrorsOfWriteOverFileSizeLimit(file, 64 * 1024);

    EXPECT_EQ(errors, "Could not save \"" + file.path().string() +
                          "\": writing the temporary file: File too large\n");
    EXPECT_EQ(folder.Contents("progress.json"), "second");
    EXPECT_EQ(folder.Contents("progress.json.bak"), "first");
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.bak"));
}

}  // namespace
}  // namespace brickfall
