#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/GameSettingsSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameManager.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// The level ids a new player plays through twice the shipped list, in a headless run with
// these arguments and a fresh data folder: the shipped game booted as the launcher boots
// it, then moved on level by level as a won race moves the progress (without laying each
// level, which would only cost time). Past the designed list the ids come from the shuffled
// bag.
std::vector<int> LevelsPlayed(std::vector<std::string> arguments) {
    CapturingLogSink quiet;
    TemporaryFolder data;
    arguments.insert(arguments.end(), {"--headless", "--data-dir", data.path().string()});
    std::string error;
    const std::optional<LaunchOptions> options = LaunchOptions::Parse(arguments, error);
    EXPECT_TRUE(options) << error;
    Engine engine;
    Launcher::SeedRandomSources(engine, *options);
    PlatformServices::Install(engine, *options->dataDir);
    GameAssets::Install(engine, GameAssets::DefaultFolder().value());
    Renderer::Install(engine, std::make_unique<NullRenderer>());
    engine.scenes().LoadScene(GameAssets::kBootstrapScene);
    const bool booted = HeadlessDriver(engine).RunUntil(
        [&] { return engine.FindObjectOfType<GameManager>() != nullptr; }, 60);
    EXPECT_TRUE(booted);
    if (!booted) {
        return {};
    }
    const auto& settings = *ServiceLocator::GetSystem<GameSettingsSystem>(engine)->SettingsBase();
    PlayerDataSystem& system = *ServiceLocator::GetSystem<PlayerDataSystem>(engine);
    const PlayerDataBase& progress = *engine.FindObjectOfType<GameManager>()->playerData();
    std::vector<int> played{progress.LevelIdx};
    while (played.size() < 2 * settings.levelsData.AllLevels.size()) {
        settings.levelsData.GoToNextLevel(system);
        played.push_back(progress.LevelIdx);
    }
    return played;
}

TEST(LevelBagSeedTest, TheSeedDecidesTheOrderOfTheLevelBag) {
    const std::vector<int> first = LevelsPlayed({"--seed", "5"});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(LevelsPlayed({"--seed", "5"}), first);
    EXPECT_NE(LevelsPlayed({"--seed", "6"}), first);
}

}  // namespace
}  // namespace brickfall::testing
