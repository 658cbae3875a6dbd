#pragma once

#include <atomic>
#include <functional>
#include <optional>

namespace brickfall {

// Crash safety of a writer: kills a forked writer at random moments, again and again, and
// after each kill reads what it left. The writer counts its finished writes in memory shared
// with the test; what is read after a kill must be that write or a later one, never an older
// one or none. BRICKFALL_SOAK_KILLS raises the number of kills for a soak run.
class KillLoop {
public:
    static constexpr int kDefaultKills = 300;

    // Writes records numbered `first`, first + 1, ... until killed, storing the number of
    // each finished one in `completed`; returns only on failure.
    using Writer = std::function<int(long first, std::atomic<long>& completed)>;
    // The number of the record found after a kill; none (after a test failure saying why)
    // when there is no whole record or the writer left something it must not.
    using Reader = std::function<std::optional<long>()>;

    // The file must already hold record 0. Fails the test at the first kill that loses a
    // finished write.
    static void Run(const Writer& write, const Reader& read);

private:
    static int KillCount();
};

}  // namespace brickfall
