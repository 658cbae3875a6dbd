/*
 * Forks a writer, kills it and checks the record it left, round after round. Each writer starts
 * one past the record read last, so numbers keep rising across kills. The shared counter outlives
 * the writers and sets the lowest number a read may return.
 */
#include "tests/support/KillLoop.h"

#include <sys/mman.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "tests/support/ForkedChild.h"

namespace brickfall {
namespace {

constexpr int kMaxMicrosecondsBeforeKill = 2000;

// Lives in memory shared with forked writers, so the parent learns of every finished write.
std::shared_ptr<std::atomic<long>> SharedCounter() {
    // The mapping must exist before the fork, because only then do parent and child share it.
    void* memory = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::system_error(errno, std::generic_category(), "mmap");
    }
    return {new (memory) std::atomic<long>(0),
            [](std::atomic<long>* counter) { ::munmap(counter, sizeof(*counter)); }};
}

// Gives up after 30 s, so a writer that never finishes a write cannot hang the test.
void WaitForFirstWrite(const std::atomic<long>& completed) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (completed.load() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace

int KillLoop::KillCount() {
    const char* text = std::getenv("BRICKFALL_SOAK_KILLS");
    if (text == nullptr) {
        return kDefaultKills;
    }
    const std::string_view value(text);
    int count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    // The whole text must be a number: "30x" stops early and "0" is not positive. Both fail the
    // test, and the loop runs with the default count.
    if (error != std::errc() || end != value.data() + value.size() || count <= 0) {
        ADD_FAILURE() << "BRICKFALL_SOAK_KILLS must be a positive whole number, not \"" << value
                      << "\"";
        return kDefaultKills;
    }
    return count;
}

void KillLoop::Run(const Writer& write, const Reader& read) {
    const std::shared_ptr<std::atomic<long>> completed = SharedCounter();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> microsecondsBeforeKill(0, kMaxMicrosecondsBeforeKill);

    long next = 1;
    const int kills = KillCount();
    for (int kill = 0; kill < kills; ++kill) {
        ForkedChild writer([&] { return write(next, *completed); });
        if (kill == 0) {
            // On a busy machine random kills may all land before any write ends; the first
            // writer lives until it has finished one, so the test always checks a kept write.
            WaitForFirstWrite(*completed);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(microsecondsBeforeKill(random)));
        }
        writer.Kill();
        // Waiting makes sure the writer is gone before its file is read. A writer that returned by
        // itself shows an exit instead of a signal.
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself on kill " << kill;

        const std::optional<long> counter = read();
        ASSERT_TRUE(counter) << "no whole record after kill " << kill;
        // The record may be ahead of the counter: killed after writing 8 but before counting it,
        // the writer leaves 8 against 7, and the next one starts at 9.
        ASSERT_GE(*counter, completed->load()) << "a finished write was lost on kill " << kill;
        next = *counter + 1;
    }
    EXPECT_GT(completed->load(), 0) << "no write finished between kills, so none was tested";
}

}  // namespace brickfall
