#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAreArray;

constexpr float kFrame = 0.02f;

// Three probes in pass order; what "first" or "last" does to "middle" during a pass.
struct Toggle {
    const char* name;
    const char* by;
    bool enable;
    std::vector<std::string> updates;  // the Update lines of frames 2 and 3
};

class ToggledDuringAPass : public ::testing::TestWithParam<Toggle> {
protected:
    Journal journal;
    Engine engine;
};

// A behaviour switched on during a pass runs in it when it comes after the one running now,
// and one switched off stops at once, as if every behaviour stayed listed.
TEST_P(ToggledDuringAPass, RunsAsIfListedInPlace) {
    Probe& first = *engine.CreateGameObject("first").AddComponent<Probe>(journal, "first");
    Probe& middle = *engine.CreateGameObject("middle").AddComponent<Probe>(journal, "middle");
    Probe& last = *engine.CreateGameObject("last").AddComponent<Probe>(journal, "last");
    HeadlessDriver(engine, kFrame).RunFrames(1);
    middle.SetEnabled(!GetParam().enable);
    Probe& toggler = std::string(GetParam().by) == "first" ? first : last;
    toggler.on["Update"] = [&](Probe& self) {
        middle.SetEnabled(GetParam().enable);
        self.on.erase("Update");
    };
    journal.Clear();
    HeadlessDriver(engine, kFrame).RunFrames(2);
    std::vector<std::string> updates;
    for (const std::string& line : journal.lines) {
        if (line.find(":Update@") != std::string::npos) {
            updates.push_back(line);
        }
    }
    EXPECT_THAT(updates, ElementsAreArray(GetParam().updates));
}

INSTANTIATE_TEST_SUITE_P(
    Registry, ToggledDuringAPass,
    ::testing::Values(Toggle{"EnabledByAnEarlierOne",
                             "first",
                             true,
                             {"first:Update@2", "middle:Update@2", "last:Update@2",
                              "first:Update@3", "middle:Update@3", "last:Update@3"}},
                      Toggle{"EnabledByALaterOne",
                             "last",
                             true,
                             {"first:Update@2", "last:Update@2", "first:Update@3",
                              "middle:Update@3", "last:Update@3"}},
                      Toggle{
                          "DisabledByAnEarlierOne",
                          "first",
                          false,
                          {"first:Update@2", "last:Update@2", "first:Update@3", "last:Update@3"}},
                      Toggle{"DisabledByALaterOne",
                             "last",
                             false,
                             {"first:Update@2", "middle:Update@2", "last:Update@2",
                              "first:Update@3", "last:Update@3"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Sleeper : public Behaviour {
protected:
    void Update() override {}
};

class Silent : public Behaviour {};

// Passes list only what will run: not the disabled or inactive, not the unstarted, and not
// the types without the hook once they were seen without it.
TEST(BehaviourRegistry, PassesListOnlyWhatRuns) {
    Engine engine;
    GameObject& asleep = engine.CreateGameObject("asleep");
    for (int index = 0; index < 100; ++index) {
        engine.CreateGameObject("disabled").AddComponent<Sleeper>()->SetEnabled(false);
        engine.CreateGameObject("silent").AddComponent<Silent>();
        GameObject& child = engine.CreateGameObject("inactive");
        child.AddComponent<Sleeper>();
        child.transform().SetParent(&asleep.transform(), false);
    }
    asleep.SetActive(false);
    Sleeper& awake = *engine.CreateGameObject("awake").AddComponent<Sleeper>();
    HeadlessDriver(engine, kFrame).RunFrames(2);
    const BehaviourRegistry& registry = engine.behaviours();
    EXPECT_EQ(registry.Listed(BehaviourRegistry::kUpdate), 1u);
    EXPECT_EQ(registry.Listed(BehaviourRegistry::kLateUpdate), 0u);

    asleep.SetActive(true);
    awake.SetEnabled(false);
    HeadlessDriver(engine, kFrame).RunFrames(1);
    EXPECT_EQ(registry.Listed(BehaviourRegistry::kUpdate), 100u);
    engine.DestroyImmediate(asleep);
    EXPECT_EQ(registry.Listed(BehaviourRegistry::kUpdate), 0u);
}

}  // namespace
}  // namespace brickfall::testing
