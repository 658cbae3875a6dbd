// What a headless run leaves in the event log for a reader, and that nothing of it leaves the
// machine.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/platform/EventLog.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#endif

// From here on, making a socket of any kind (or connecting one) kills the process.
bool ForbidSockets() {
    const sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socketpair, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_connect, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)),
                            const_cast<sock_filter*>(program)};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

Outcome Launch(const std::vector<std::string>& arguments) {
    CapturingLogSink quiet;
    return Outcome::Of(&Launcher::Main, arguments);
}

TEST(OutsideServices, AHeadlessRaceOpensNoSocket) {
    TemporaryFolder data;
    ForkedChild child([&] {
        if (!ForbidSockets()) {
            return 2;
        }
        return Launch({"--headless", "--data-dir", data.path().string(), "--seed", "1"}).status;
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status))
        << "killed by signal " << WTERMSIG(status) << " (SIGSYS: a socket was made)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(data / EventLog::kFileName);
    EXPECT_TRUE(log.good()) << "the race reached the services";
}

TEST(OutsideServices, TheSocketGuardCatchesASocket) {
    ForkedChild child([] {
        if (!ForbidSockets()) {
            return 2;
        }
        return ::syscall(__NR_socket, 2, 1, 0) >= 0 ? 0 : 1;
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSYS);
}

// Every line is one JSON object, and the races read in order: each game_start is followed by
// its level start, its game_end and its level completion or failure before the next starts.
TEST(OutsideServices, TheEventLogOfHeadlessRacesReadsRaceByRace) {
    TemporaryFolder data;
    const Outcome outcome =
        Launch({"--headless", "--races", "4", "--seed", "1", "--data-dir", data.path().string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream log(data / EventLog::kFileName);
    std::vector<std::string> races;
    int banners = 0;
    int interstitials = 0;
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(record.is_object()) << "not a JSON object: " << line;
        ASSERT_TRUE(record.contains("service") && record.contains("call")) << line;
        if (record["service"] != "tamselkit") {
            continue;
        }
        const std::string call = record["call"];
        const std::string event = record.value("eventName", "");
        if (event == "game_start" || event == "game_end") {
            const std::string entry =
                event + " " + std::to_string(record["properties"]["level_num"].get<int>());
            // A race restarted after a death starts again without ending first.
            if (races.empty() || entry != races.back()) {
                races.push_back(entry);
            }
        } else if (call == "GameFinished") {
            races.push_back(std::string(record["levelCompleted"].get<bool>() ? "won " : "lost ") +
                            record["properties"]["Level Id"].get<std::string>());
        }
        banners += call == "ShowBanner";
        interstitials += call == "ShowInterstitial";
    }
    // Two bots can't keep the player off the podium on the first three levels; on the fourth
    // four bots can, and the log says which.
    EXPECT_THAT(races, ::testing::ElementsAre("game_start 1", "game_end 1", "won 0", "game_start 2",
                                              "game_end 2", "won 1", "game_start 3", "game_end 3",
                                              "won 2", "game_start 4", "game_end 4",
                                              ::testing::AnyOf("won 3", "lost 3")));
    // The banner once level 4 is reached, an interstitial on leaving its end screen (and one
    // after each restart there, if the autopilot died on the way).
    EXPECT_EQ(banners, 1);
    EXPECT_GE(interstitials, 1);
}

}  // namespace
}  // namespace brickfall::testing
