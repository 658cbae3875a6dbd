// What each outside service receives for each of the flow's analytics calls, with each
// tracker switched on or off: the exact event-log lines with their typed values.
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/player/PlayerDataBase.h"
#include "data/tracking/TrackingSystem.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeDescription.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "game/flow/FlowEvents.h"
#include "tests/support/EventLogLines.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using nlohmann::json;

enum Tracker { kTamselkit, kBuiltin, kProgression };

struct Switches {
    bool tamselkit;
    bool builtin;
    bool progression;
    // The progression switch answers for anything that is not one of the first two, so a new
    // tracker needs its own branch here.
    bool On(Tracker tracker) const {
        return tracker == kTamselkit ? tamselkit : tracker == kBuiltin ? builtin : progression;
    }
};

// A line and the tracker that wrote it, in the order they come with every tracker on.
struct Expected {
    Tracker tracker;
    json line;
};

// Takes the arguments by value and adds the two keys that each line of this service carries; an
// argument with either name would be overwritten.
json Tamselkit(const char* call, json arguments = json::object()) {
    arguments["service"] = "tamselkit";
    arguments["call"] = call;
    return arguments;
}

// The last two keys are expected as explicit nulls, because to the json comparison a null and a
// missing key are different.
json TamselkitEvent(const char* name, const json& properties) {
    return Tamselkit("TrackCustomEvent", {{"eventName", name},
                                          {"properties", properties},
                                          {"eventType", nullptr},
                                          {"analyticsProviders", nullptr}});
}

json Builtin(const char* call, const char* name, std::optional<json> data = std::nullopt) {
    json line = {{"service", "builtin_analytics"}, {"call", call}, {"name", name}};
    // Without data the key is left out altogether, so an event that wrongly logs empty data would
    // not match.
    if (data) {
        line["data"] = *data;
    }
    return line;
}

json Progression(const char* status, const char* level, std::optional<int> score = std::nullopt) {
    json line = {{"service", "progression_analytics"},
                 {"call", "NewProgressionEvent"},
                 {"status", status},
                 {"progression01", "0.1.0"},
                 {"progression02", level}};
    // Tests for presence, not for zero: the end events expect a score of 0, the start event
    // expects no score key at all.
    if (score) {
        line["score"] = *score;
    }
    return line;
}

// Works on a copy, so shared constants such as kRace stay as they are; where both have a key, the
// value from more wins.
json With(json object, const json& more) {
    object.update(more);
    return object;
}

// Level 5 (id 4), the seventh game, the second attempt at it.
const json kRace = {{"level_num", 5}, {"num_total_games", 7}, {"num_attempts_this_level", 2}};
// The same level as in kRace, but as text, and with the id, which is one below the number.
const json kLevelKeys = {{"Level Id", "4"}, {"Level Number", "5"}};
// 61.5 has an exact binary form, so the float passed to the call equals this double; a duration
// such as 61.4 would not.
const json kWon = With(kRace, {{"win", true}, {"position", 2}, {"duration", 61.5}});
const json kLost = With(kRace, {{"win", false}, {"position", 6}, {"duration", 61.5}});

// Pairs a call with the lines it gives when every tracker is on; the test leaves out those of
// trackers that are off. The name becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct EventCase {
    const char* name;
    std::function<void(Engine&, const PlayerDataBase&)> send;
    std::vector<Expected> lines;
};

// Each of the two events goes to Tamselkit and then to the built-in analytics before the next is
// sent, hence the alternating order. The progression service gets no line for either.
std::vector<Expected> TapAndUse(const char* tap, const char* use) {
    return {{kTamselkit, TamselkitEvent(tap, {{"level_num", 5}})},
            {kBuiltin, Builtin("CustomEvent", tap, json{{"level_num", 5}})},
            {kTamselkit, TamselkitEvent(use, {{"level_num", 5}})},
            {kBuiltin, Builtin("CustomEvent", use, json{{"level_num", 5}})}};
}

// Keeps the bare pointers, which is enough for the string literals passed here but would not be
// for temporary strings.
std::function<void(Engine&, const PlayerDataBase&)> SendTapAndUse(const char* tap,
                                                                  const char* use) {
    return [tap, use](Engine& engine, const PlayerDataBase& progress) {
        const FlowEvents::Parameters parameters = FlowEvents::Level(progress);
        FlowEvents::Send(engine, tap, parameters);
        FlowEvents::Send(engine, use, parameters);
    };
}

// Built on the first call and kept after that, so the case list, the test names and the tests
// share one table, and an index into it always means the same event.
const std::vector<EventCase>& Events() {
    static const std::vector<EventCase> events = {
        {"Start",
         [](Engine& engine, const PlayerDataBase& progress) {
             FlowEvents::SendRaceStart(engine, progress);
         },
         {{kTamselkit, TamselkitEvent("game_start", kRace)},
          {kBuiltin, Builtin("CustomEvent", "game_start", kRace)},
          {kTamselkit, Tamselkit("GameStarted")},
          {kTamselkit, TamselkitEvent("LevelStartCustom",
                                      With(kRace, {{"Level Id", "5"}, {"Level Number", "5"}}))},
          {kBuiltin, Builtin("LevelStart", "5")},
          {kProgression, Progression("Start", "5")}}},
        {"Complete",
         [](Engine& engine, const PlayerDataBase& progress) {
             // The position, the win and the duration must match kWon, just as the failing case
             // below must match kLost.
             FlowEvents::SendRaceEnd(engine, progress, 2, true, 61.5f);
         },
         {{kTamselkit, TamselkitEvent("game_end", kWon)},
          {kBuiltin, Builtin("CustomEvent", "game_end", kWon)},
          {kTamselkit, Tamselkit("GameFinished", {{"levelCompleted", true},
                                                  {"score", 0.0},
                                                  {"properties", With(kWon, kLevelKeys)}})},
          {kBuiltin, Builtin("LevelComplete", "4", json{{"score", 0}})},
          {kProgression, Progression("Complete", "4", 0)}}},
        {"Fail",
         [](Engine& engine, const PlayerDataBase& progress) {
             FlowEvents::SendRaceEnd(engine, progress, 6, false, 61.5f);
         },
         {{kTamselkit, TamselkitEvent("game_end", kLost)},
          {kBuiltin, Builtin("CustomEvent", "game_end", kLost)},
          {kTamselkit, Tamselkit("GameFinished", {{"levelCompleted", false},
                                                  {"score", 0.0},
                                                  {"properties", With(kLost, kLevelKeys)}})},
          {kBuiltin, Builtin("LevelFail", "4", json{{"score", 0}})},
          {kProgression, Progression("Fail", "4", 0)}}},
        {"Revive", SendTapAndUse("tap_revive", "use_revive"),
         TapAndUse("tap_revive", "use_revive")},
        {"Booster", SendTapAndUse("tap_start_booster", "use_start_booster"),
         TapAndUse("tap_start_booster", "use_start_booster")},
    };
    return events;
}

struct Case {
    // An index into Events(), which keeps the parameter small and lets the test and its name find
    // the same row.
    std::size_t event;
    Switches switches;
};

class FlowAnalyticsTest : public ::testing::TestWithParam<Case> {
protected:
    FlowAnalyticsTest() {
        // The services log into this test's own folder, the same one that the test reads back, so
        // cases do not see each other's lines.
        PlatformServices::Install(engine, folder.path());
        ServiceLocator::Instance(engine);
        tracking = ServiceLocator::AddSystem<TrackingSystem>(engine);
        const Switches& on = GetParam().switches;
        ReadContext context(nullptr, "fixture");
        // Sets the switches by their field names through the type's description, so renaming one
        // of those fields means changing the name here too.
        TypeDescription::Of<TrackingSystem>().Read(
            {{"_enableTamselkitAnalytics", on.tamselkit},
             {"_enableBuiltinAnalytics", on.builtin},
             {"_enableProgressionAnalytics", on.progression}},
            tracking, context);
        // These calls build the state that kRace describes: id 4 for level number 5, seven games
        // and two attempts. Change one side and the other has to follow.
        progress.SetLevelId(4);
        for (int game = 0; game < 7; ++game) {
            progress.IncNumGames();
        }
        progress.IncNumAttempts();
        progress.IncNumAttempts();
    }

    // Members are destroyed in reverse order, so the folder outlasts the engine whose services
    // write into it.
    TemporaryFolder folder;
    Engine engine;
    TrackingSystem* tracking = nullptr;
    PlayerDataBase progress;
};

TEST_P(FlowAnalyticsTest, EachServiceHearsTheEventWithTypedValues) {
    const EventCase& event = Events()[GetParam().event];
    const Switches& on = GetParam().switches;
    event.send(engine, progress);
    std::vector<json> expected;
    // Expected for every event once the switch is on, even Revive and Booster, which send this
    // service nothing else.
    if (on.progression) {
        // The progression tracker initialises its service when the first call makes it.
        expected.push_back({{"service", "progression_analytics"}, {"call", "Initialize"}});
    }
    // Leaving lines out keeps the rest in order, and the full lists are compared, so a line from a
    // tracker that is off fails as much as a missing one.
    for (const Expected& line : event.lines) {
        if (on.On(line.tracker)) {
            expected.push_back(line.line);
        }
    }
    EXPECT_EQ(EventLogLines(folder.path()), expected);
}

// Crosses each of the five events with all eight settings of the three switches, 40 cases in all.
// Bit 1 is Tamselkit, bit 2 the built-in analytics and bit 4 progression, so mask 5 turns on the
// first and the last.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (std::size_t event = 0; event < Events().size(); ++event) {
        for (int mask = 0; mask < 8; ++mask) {
            cases.push_back({event, {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0}});
        }
    }
    return cases;
}

// Names each case after its event and the switches that are on: mask 5 of the first event gives
// Start_Tamselkit_Progression and mask 0 gives Start_None. The added "_None" makes the case with
// every tracker off readable in a report.
INSTANTIATE_TEST_SUITE_P(
    EventsAndSwitches, FlowAnalyticsTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
        const Switches& on = info.param.switches;
        return std::string(Events()[info.param.event].name) + (on.tamselkit ? "_Tamselkit" : "") +
               (on.builtin ? "_Builtin" : "") + (on.progression ? "_Progression" : "") +
               (!on.tamselkit && !on.builtin && !on.progression ? "_None" : "");
    });

}  // namespace
}  // namespace brickfall::testing
