#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameAssets.h"
#include "app/HeadlessRig.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "framework/fsm/Fsm.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayState.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::bench {

// The shipped game booted headless with the null renderer at one level and raced on by the
// autopilot for a number of frames past the countdown.
class MidRace {
public:
    static constexpr int kFramesToTheStart = 3600;

    struct Options {
        int level = 1;  // 1-based, as the progress file counts
        int framesIntoTheRace = 900;
        bool alone = false;  // the bot-spawning settings place nobody but the player
        int pieces = 0;      // when > 0, every generated level has this many pieces
        // Installs the renderer and the UI; the null renderer and the UI when empty.
        HeadlessRig::Presenter present = nullptr;
    };

    explicit MidRace(const Options& options) {
        data.Put("player_data.json", "{\"Level\": " + std::to_string(options.level) +
                                         ", \"LevelIdx\": " + std::to_string(options.level - 1) +
                                         "}");
        // Every stream, not just the first: the bots and the autopilot draw from their own.
        engine.randomSources().Seed(1);
        PlatformServices::Install(engine, data.path());
        TamselkitSdk::Install(engine);
        Audio::Install(engine, false);
        GameAssets::Install(engine, *GameAssets::DefaultFolder());
        HeadlessRig::Install(engine, options.present);
        if (options.alone) {
            PlaceNoBots();
        }
        if (options.pieces > 0) {
            Lengthen(options.pieces);
        }
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
        HeadlessDriver driver(engine);
        if (!driver.RunUntil([&] { return InRace(); }, kFramesToTheStart)) {
            // Without this, every frame measured would be the main menu's.
            throw std::runtime_error("the race did not start within " +
                                     std::to_string(kFramesToTheStart) + " frames");
        }
        driver.RunFrames(options.framesIntoTheRace);
    }

    int racers() const {
        const auto* manager = engine.FindObjectOfType<GameManager>();
        return manager ? static_cast<int>(manager->allCharacters().size()) : 0;
    }

    // Whether the race is still on: a frame measured after the finish would be a podium frame.
    bool racing() const { return InRace(); }

    CapturingLogSink quiet;
    TemporaryFolder data;
    Engine engine;

private:
    void PlaceNoBots() {
        auto spawning =
            AssetDatabase::Of(engine)->LoadAsset<BotSpawningSettingsBase>("settings/bot_spawning");
        for (auto& zone : spawning->botSpawningData.zones) {
            zone.botAmount = 0;
        }
    }
    void Lengthen(int pieces) {
        auto levels = AssetDatabase::Of(engine)->LoadAsset<LevelSettingsBase>("settings/levels");
        for (auto& level : levels->levelsData.generatedLevels) {
            level.amountOfPieces = pieces;
        }
    }
    bool InRace() const {
        const auto* flow = engine.FindObjectOfType<Fsm>();
        return flow && dynamic_cast<const GameplayState*>(flow->currentState()) != nullptr;
    }
};

}  // namespace brickfall::bench
