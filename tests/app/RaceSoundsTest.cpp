/*
 * Plays a whole headless race through the launcher's entry point with a fixed seed, then reads the
 * event log the run left in a temporary data folder. The log is reduced to the frame on which each
 * sound first started, and the test compares those frames pairwise, so it checks order rather than
 * exact timing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/platform/EventLog.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// The frame each sound was first started on, from the event log of a headless race.
std::map<std::string, std::int64_t> FirstHeard(const TemporaryFolder& data) {
    std::map<std::string, std::int64_t> first;
    std::istringstream lines(data.Contents(EventLog::kFileName));
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line);
        if (entry.value("service", "") == "audio") {
            // Music entries carry their name under "music" instead of "sound"; reading either puts
            // both kinds into one map.
            const std::string name = entry.value("sound", entry.value("music", ""));
            // emplace leaves an existing entry alone, so a sound that plays again later keeps its
            // earliest frame.
            first.emplace(name, entry.at("frame").get<std::int64_t>());
        }
    }
    return first;
}

TEST(RaceSounds, ARaceIsHeardInItsOrderFromTheCountdownToTheEndScreen) {
    TemporaryFolder data;
    CapturingLogSink quiet;
    const Outcome outcome = Outcome::Of(
        &Launcher::Main,
        {"--headless", "--races", "1", "--data-dir", data.path().string(), "--seed", "3"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The expected order ends with the win sound, so the seed has to give a won race; stopping
    // here names that cause before the order checks fail.
    ASSERT_THAT(outcome.out, ::testing::HasSubstr("(win)"));
    const auto first = FirstHeard(data);
    const std::vector<std::string> order{
        "sounds/music_city.wav", "countdown_tick", "countdown_go", "leap",
        "building_collapse",     "finish_cheer",   "win"};
    for (std::size_t index = 0; index < order.size(); ++index) {
        ASSERT_TRUE(first.contains(order[index])) << order[index] << " was never heard";
        if (index > 0) {
            // Strictly earlier: two neighbours that start on the same frame fail.
            EXPECT_LT(first.at(order[index - 1]), first.at(order[index]))
                << order[index - 1] << " before " << order[index];
        }
    }
    EXPECT_EQ(first.at("roll"), first.at("countdown_go")) << "rolling starts with the race";
    EXPECT_GE(first.at("brick_impact"), first.at("building_collapse"));
    EXPECT_FALSE(first.contains("lose"));
}

}  // namespace
}  // namespace brickfall::testing
