// The testers' options on the booted game: they read and change the live values, the level
// setter lays the level it sets, and the reset leaves nothing of the old progress.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/player/PlayerDataSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "engine/ui/DebugOptionSet.h"
#include "framework/ServiceLocator.h"
#include "presentation/debug/DebugOptions.h"
#include "sdk/TamselkitSdk.h"
#include "tests/game/GameFixture.h"

namespace brickfall::testing {
namespace {

class DebugOptionsTest : public GameFixture {
protected:
    void SetUp() override {
        // The progress has to be written before the boot, which loads it: the game then starts on
        // level id 2.
        WriteProgress(3, 2);
        ASSERT_TRUE(Boot());
        options = &DebugOptions::Current(*engine);
        options->AddPropertyChanged([this](DebugOptions& sender, std::string_view name) {
            EXPECT_EQ(&sender, options);
            notices.emplace_back(name);
        });
    }
    PlayerDataBase& progress() const {
        return ServiceLocator::GetSystem<PlayerDataSystem>(*engine)->PlayerDataBase();
    }
    // Looks an option up by name in a newly requested set. The set is kept in the fixture because
    // the returned reference points into it; the next call replaces the set, so a reference from
    // an earlier call should not be used after that.
    const DebugOptionSet::Option& Option(const std::string& name) {
        set = options->OptionSet();
        for (const DebugOptionSet::Option& option : set->options()) {
            if (option.name == name) {
                return option;
            }
        }
        // A reference has no way to say "none", so an unknown name ends the test by exception.
        throw std::runtime_error("no option " + name);
    }

    DebugOptions* options = nullptr;
    std::shared_ptr<DebugOptionSet> set;
    std::vector<std::string> notices;
};

TEST_F(DebugOptionsTest, TheLevelSetterLaysThatLevelAtOnceInTheMenu) {
    EXPECT_EQ(manager().levelId(), 2);
    EXPECT_EQ(std::get<DebugOptionSet::Int>(Option("SetLevel").control).get(), 2);
    // Kept only to be compared with the new level's address; it must not be followed once the
    // level has been replaced.
    const LevelController* before = manager().level();
    std::get<DebugOptionSet::Int>(Option("SetLevel").control).set(1);
    // LevelIdx counts from zero and Level from one, so setting 1 stores 1 and 2.
    EXPECT_EQ(progress().LevelIdx, 1);
    EXPECT_EQ(progress().Level, 2);
    // The new level and its characters need not be there in the same frame, so the wait asks for
    // both before the checks go on.
    ASSERT_TRUE(FramesUntil(
        [&] { return manager().level() != before && !manager().allCharacters().empty(); }));
    EXPECT_EQ(manager().levelId(), 1);
    // Exactly one controller shows that the old level was removed, not left beside the new one.
    EXPECT_EQ(engine->FindObjectsOfType<LevelController>().size(), 1u);
    EXPECT_TRUE(notices.empty()) << "setting the level raises no notice";
}

TEST_F(DebugOptionsTest, DuringARaceTheSetLevelWaitsForTheNextLaunch) {
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
    const LevelController* racing = manager().level();
    options->SetSetLevel(0);
    // Gives a wrongly immediate change five frames to show itself.
    Frames(5);
    EXPECT_EQ(manager().level(), racing);
    // Ends the race's hold on the old level; only the level laid after this uses the id set above.
    state<GameplayState>().ResetLevel();
    ASSERT_TRUE(
        FramesUntil([&] { return manager().level() != racing && manager().levelId() == 0; }));
}

TEST_F(DebugOptionsTest, TheResetGivesAFreshRecordSavedAtOnceAndShowsOnThePanel) {
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return InState(state<GameplayState>()); }));
    state<GameplayState>().ResetLevel();
    ASSERT_TRUE(FramesUntil([&] { return InState(state<MainMenuState>()); }));
    Frames(40);
    // Together with the bag filled below, this makes sure the reset has progress to wipe; on an
    // untouched record the checks would prove little.
    ASSERT_EQ(progress().NumAttempts(), 1);
    progress().LevelsBag = {2, 1};
    std::get<DebugOptionSet::Action>(Option("Reset").control).run();
    EXPECT_EQ(notices, std::vector<std::string>{""});
    EXPECT_EQ(std::get<DebugOptionSet::Int>(Option("SetLevel").control).get(), 0);
    // No frame runs between the action and this read, so the save must happen inside the action
    // itself. The whole object is compared, so a leftover or extra key fails, and the keys must be
    // spelled as they are in the save, the triple t included.
    EXPECT_EQ(nlohmann::json::parse(data.Contents("player_data.json")),
              (nlohmann::json{{"_numGames", 0},
                              {"_numAtttempts", 0},
                              {"Level", 1},
                              {"LevelIdx", 0},
                              {"LevelsBag", nlohmann::json::array()}}));
    // The record changes at once, but laying level 0 takes frames, hence the wait.
    ASSERT_TRUE(FramesUntil(
        [&] { return manager().levelId() == 0 && !manager().allCharacters().empty(); }));
}

TEST_F(DebugOptionsTest, TheFrameRateSwitchWritesTheSettingsInMemoryOnly) {
    // Points into the set that the fixture holds, so no other option is looked up while it is in
    // use.
    const auto& force = std::get<DebugOptionSet::Bool>(Option("Force60Fps").control);
    const GameSettingsBase& settings =
        *ServiceLocator::GetSystem<GameSettingsSystem>(*engine)->SettingsBase();
    EXPECT_TRUE(force.get());
    force.set(false);
    EXPECT_FALSE(settings.force60Fps);
    EXPECT_FALSE(options->Force60Fps());
    // The settings file has no such key even after the switch, so the change lives in the loaded
    // object only.
    EXPECT_EQ(assets.Contents("settings/game.json").find("force60Fps"), std::string::npos);
}

TEST_F(DebugOptionsTest, ThePanelListsTheOptionsByCategory) {
    // Both lists below are compared in order, so moving an option or a category fails as surely as
    // losing one.
    set = options->OptionSet();
    EXPECT_EQ(set->categories(), (std::vector<std::string>{"Base Settings", "Player Data", "Ads"}));
    std::vector<std::string> names;
    for (const auto& option : set->options()) {
        names.push_back(option.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Force60Fps", "SetLevel", "Reset", "Rewarded videos",
                                        "Interstitials", "Cohort (next start)", "Privacy settings",
                                        "Show a rewarded video", "Show an interstitial"}));
    const auto& cohort = std::get<DebugOptionSet::Enum>(Option("Cohort (next start)").control);
    EXPECT_EQ(cohort.get(), 0);
    // The choice is a position in the list of cohorts, while the SDK stores the name: position 3
    // is kept as "NoAdsOnLose".
    cohort.set(3);
    EXPECT_EQ(cohort.get(), 3);
    EXPECT_EQ(TamselkitSdk::Of(*engine).storedPlayerCohort(), "NoAdsOnLose");
}

}  // namespace
}  // namespace brickfall::testing
