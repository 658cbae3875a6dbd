/*
 * Drives the launcher as a command line would: arguments go in, and exit status, standard output
 * and error text come out. The tests cover headless races and their reports, the level dump,
 * screenshots, option parsing and the asset checker. Runs that save progress get a temporary data
 * folder, and those compared with each other share a seed but not a folder, as saved progress
 * would change the second run. Two tests leave the command line aside and install the shipped
 * assets into an engine of their own to look at its scenes, services and layers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "app/Launcher.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformServices.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "framework/resources/ResourcesSystem.h"
#include "tests/support/OffscreenEngine.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the launcher's entry point within the test process. The sink lives just as long as the
// call, so log messages of one launch do not reach the next.
Outcome Launch(const std::vector<std::string>& arguments) {
    CapturingLogSink quiet;
    return Outcome::Of(&Launcher::Main, arguments);
}

TEST(Launcher, HeadlessRunStopsAtTheFrameLimitAndSaysHowFarItGot) {
    TemporaryFolder data;
    const Outcome outcome = Launch(
        {"--headless", "--frames", "120", "--data-dir", data.path().string(), "--seed", "7"});
    EXPECT_EQ(outcome.status, 0);
    // 123 frames at 60 a second make the 2.050 s of game time. Stopping at the frame limit with
    // the race unfinished still counts as a success.
    EXPECT_THAT(outcome.out, ::testing::MatchesRegex("level 1: not finished at z 0\\.0 of "
                                                     "[0-9.]+, 0 leaps, 0 knock-downs, on fire 0; "
                                                     "frames 123, game time 2\\.050 s\n"))
        << "the boot's 3 frames until the level is laid, then the 120 asked for";
}

TEST(Launcher, HeadlessAutopilotLeapsItsWayToTheFinishOfLevelOneTheSameWayEachRun) {
    // The folder is made inside the lambda, so both races start from no saved progress; otherwise
    // the second would begin where the first left off.
    const auto race = [] {
        TemporaryFolder data;
        return Launch({"--headless", "--data-dir", data.path().string(), "--seed", "3"});
    };
    const Outcome first = race();
    EXPECT_EQ(first.status, 0);
    EXPECT_THAT(first.out, ::testing::StartsWith("level 1: finished"));
    // The leading space matters: without it a count such as 10 leaps would contain the text as
    // well.
    EXPECT_THAT(first.out, Not(HasSubstr(" 0 leaps")));
    EXPECT_EQ(race().out, first.out);
}

// Level 2 teaches holes; from level 4 a fall into one is a death that restarts the race.
// The autopilot leaps the holes as a person would, and finishes both.
TEST(Launcher, HeadlessAutopilotLeapsTheHolesAndFinishesLevelsTwoAndFour) {
    for (const int level : {2, 4}) {
        TemporaryFolder data;
        // Levels count from 1 and their ids from 0, so level 4 is saved with LevelIdx 3.
        data.Put("player_data.json", "{\"Level\": " + std::to_string(level) +
                                         ", \"LevelIdx\": " + std::to_string(level - 1) + "}");
        const Outcome outcome =
            Launch({"--headless", "--data-dir", data.path().string(), "--seed", "1"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.out,
                    ::testing::StartsWith("level " + std::to_string(level) + ": finished"));
    }
}

// Races in a row through the menu, the race and the end screen: one line each, the same
// every run, and the progress file one level on per win.
TEST(Launcher, HeadlessRacesPlayOneAfterAnotherAndAdvanceTheProgressAsAPlayersWould) {
    // Takes the folder from the caller, so that the progress file can still be read after the
    // launch.
    const auto series = [](TemporaryFolder& data) {
        return Launch(
            {"--headless", "--races", "3", "--data-dir", data.path().string(), "--seed", "1"});
    };
    TemporaryFolder data;
    const Outcome first = series(data);
    EXPECT_EQ(first.status, 0);
    // A lost race is run again on the same level, so race 2 may be on level 1 or 2 and race 3 on
    // level 1, 2 or 3. The pattern has to match the whole output, so no further line may appear.
    EXPECT_THAT(first.out, ::testing::MatchesRegex(
                               "race 1: level 1 \\(id 0, CITY\\): place [0-9+-]+; bots .*; "
                               "powerups player [A-Z_+-]+, bots [A-Z_+-]+, [A-Z_+-]+; .*\n"
                               "race 2: level [12] .*\n"
                               "race 3: level [1-3] .*\n"
                               "3 races: [0-3] wins, [0-3] losses; levels 1 to [1-3] reached\n"));
    // Reads the one digit before the last " wins", which stands in the summary line; three races
    // cannot give a count of two digits. With 2 wins the saved level must be 3.
    const std::size_t wins =
        static_cast<std::size_t>(first.out[first.out.rfind(" wins") - 1] - '0');
    EXPECT_NE(data.Contents("player_data.json").find("\"Level\":" + std::to_string(1 + wins)),
              std::string::npos);
    // A new folder, since the first one now holds the progress of three races.
    TemporaryFolder again;
    EXPECT_EQ(series(again).out, first.out);
}

TEST(Launcher, ASoakRaceLineEndsWithTheBodiesAndTheMemory) {
    TemporaryFolder data;
    const Outcome outcome = Launch({"--headless", "--races", "1", "--soak", "--data-dir",
                                    data.path().string(), "--seed", "1"});
    // Fatal, so that a failed run shows its error text and not a long mismatch of the pattern
    // below.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The sanitizers' allocator answers the heap query with zeros.
    EXPECT_THAT(outcome.out,
                ::testing::MatchesRegex("race 1: level 1 .*; bodies [1-9][0-9]*, NaN 0, out of "
                                        "bounds 0, memory [1-9][0-9]* kB, heap [0-9]+ kB\n"
                                        "1 races: (.|\n)*"));
}

TEST(Launcher, ARaceThatDoesNotEndInTimeSaysSoAndExitsNonZero) {
    TemporaryFolder data;
    // Two races are asked for, but the first runs out of its 300 frames. The pattern below covers
    // the whole output, so neither a second race nor a summary may follow.
    const Outcome outcome = Launch({"--headless", "--races", "2", "--frames", "300", "--data-dir",
                                    data.path().string(), "--seed", "1"});
    EXPECT_EQ(outcome.status, Launcher::kRaceTimeout);
    // Where each racer stands and in which state (1 rolling), and where the flow stands, to
    // look into the race that did not end.
    EXPECT_THAT(outcome.out, ::testing::MatchesRegex(
                                 "race 1: level 1 \\(id 0, CITY\\): not finished within 300 "
                                 "frames; racers at z [0-9.]+ \\(1\\), [0-9.]+ \\(1\\), [0-9.]+ "
                                 "\\(1\\), the player first, each with its state; finish at z "
                                 "129.5; 0 leaps, 0 knock-downs, 0 revives, 0 crashes retried; "
                                 "player's place -; flow in GameplayState, crash menu shut, "
                                 "time scale 1.00\n"));
}

// Level 13 races three bot lines: the third has a lane of its own, right of the first,
// for its chunks and for its bots on the start grid.
TEST(Launcher, DumpLevelShowsEveryShippedLineInItsOwnLane) {
    // The flag takes an id, which counts from 0, so 12 is level 13.
    const Outcome outcome = Launch({"--dump-level", "12", "--seed", "1"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Lanes are 1.80 apart and are handed out on alternate sides of the player's: 1.80, then
    // -1.80, then 3.60. Each racer on the start grid must have the x of its own line.
    EXPECT_THAT(outcome.out, ::testing::StartsWith("level 12, 3 bot lines\n"
                                                   "line 0 at x 0.00 (the player's)\n"
                                                   "line 1 at x 1.80\n"
                                                   "line 2 at x -1.80\n"
                                                   "line 3 at x 3.60\n"
                                                   "grid Player at (0.00, 1.50, 0.00) line 0\n"
                                                   "grid Bot_1 at (1.80, 1.50, 0.00) line 1\n"
                                                   "grid Bot_2 at (-1.80, 1.50, 0.00) line 2\n"
                                                   "grid Bot_3 at (3.60, 1.50, 0.00) line 3\n"));
    // At least one building has to stand in the third bot line's lane. The pattern must match the
    // entire dump, so the groups on both sides let other lines, with their line breaks, go by.
    EXPECT_THAT(outcome.out, ::testing::MatchesRegex("(.|\n)*building [A-Za-z]+ at \\(3\\.60, "
                                                     "[-0-9.]+, [0-9.]+\\) line 3\n(.|\n)*"));
}

TEST(Launcher, WrongArgumentsPrintUsageAndExitTwo) {
    // Some lines lack a value or have one that cannot be read, such as "ten", "1x" or a size with
    // a side of 0. Others are valid flags in a wrong company: --races needs --headless, --soak
    // needs --races, and --aim and --powerup each need --screenshot but exclude each other.
    // Powerup names are matched by case, and NONE is not accepted.
    const std::vector<std::vector<std::string>> wrong = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--seed", "1x"},
        {"--data-dir", ""},
        {"--windowed"},
        {"frames"},
        {"--size", "10"},
        {"--size", "0x5"},
        {"--size", "5x"},
        {"--screenshot", ""},
        {"--assets"},
        {"--aim"},
        {"--headless", "--aim"},
        {"--races", "2"},
        {"--headless", "--races", "0"},
        {"--headless", "--screenshot", "shot.png"},
        {"--screenshot", "shot.png", "--frames", "0"},
        {"--headless", "--soak"},
        {"--powerup", "ROLL"},
        {"--screenshot", "x.png", "--powerup", "NONE"},
        {"--screenshot", "x.png", "--powerup", "roll"},
        {"--screenshot", "x.png", "--aim", "--powerup", "ROLL"},
    };
    for (const auto& arguments : wrong) {
        const Outcome outcome = Launch(arguments);
        EXPECT_EQ(outcome.status, Launcher::kUsageError) << arguments.front();
        EXPECT_THAT(outcome.err, HasSubstr("usage: brickfall")) << arguments.front();
        // The usage belongs on the error stream here; standard output stays empty for whatever
        // reads the results.
        EXPECT_TRUE(outcome.out.empty());
    }
}

TEST(Launcher, ScreenshotWritesAPictureOfTheAskedSize) {
    // Called before the launch, because it is the launch that opens the window and loads the
    // graphics driver.
    OffscreenEngine::KeepDriverLoaded();
    TemporaryFolder data;
    const auto picture = data / "shot.png";
    const Outcome outcome = Launch({"--screenshot", picture.string(), "--frames", "3", "--size",
                                    "90x160", "--data-dir", data.path().string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string png = data.Contents("shot.png");
    // Fatal, because the checks below index into the data. A PNG has 8 bytes of signature, then 4
    // of chunk length and 4 of chunk type, so the width takes bytes 16 to 19 and the height bytes
    // 20 to 23.
    ASSERT_GT(png.size(), 24u);
    // Skips the first byte of the signature, which is not a letter.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height are the first fields of the header chunk, big-endian.
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 90);
    // Both sides are below 256, so the last byte of each field holds the whole number. The cast is
    // needed for 160, which would read as -96 where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 160);
}

// A test of its own, so each process opens one window as the game does: Mesa's EGL, with
// its driver pinned for the leak checker, now and then crashes deleting a second context.
TEST(Launcher, AnAimedShotThatNeverAimsSaysSoAndWritesNoPicture) {
    OffscreenEngine::KeepDriverLoaded();
    TemporaryFolder data;
    // Three frames are too few for the autopilot to begin aiming, so the wait for an aimed picture
    // has to run out.
    const Outcome aimed = Launch({"--screenshot", (data / "shot.png").string(), "--aim", "--frames",
                                  "3", "--size", "90x160", "--data-dir", data.path().string()});
    EXPECT_EQ(aimed.status, 1);
    EXPECT_THAT(aimed.err, HasSubstr("the autopilot was not aiming within 3 frames; no picture "
                                     "written (raise --frames)"));
    // A picture of the wrong moment must not be left behind, as it could be taken for the one
    // asked for.
    EXPECT_FALSE(std::filesystem::exists(data / "shot.png"));
}

TEST(Launcher, ScreenshotToAnUnwritablePlaceSaysWhere) {
    OffscreenEngine::KeepDriverLoaded();
    TemporaryFolder data;
    // The folder does not exist, so the launch can only fail when it comes to the picture. The
    // small size and the single frame keep the run short.
    const Outcome outcome = Launch({"--screenshot", "/nonexistent-folder/shot.png", "--frames", "1",
                                    "--size", "8x8", "--data-dir", data.path().string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("/nonexistent-folder/shot.png"));
}

// Every mode and flag the launcher takes is in the usage it prints.
TEST(Launcher, TheUsageNamesEveryFlag) {
    // Usage that was asked for goes to standard output, unlike the usage printed after wrong
    // arguments.
    const Outcome help = Launch({"--help"});
    // The space or value after a flag is part of the text looked for, so a longer flag that merely
    // starts the same way does not count.
    for (const char* flag :
         {"--headless ", "--races N", "--soak ", "--screenshot F", "--aim ", "--powerup T",
          "--frames N", "--size WxH", "--data-dir DIR", "--assets DIR", "--seed S", "--level ID",
          "--dump-level ID", "--check-assets ",
          "brickfall --validate-levels [--assets DIR] [--seed S] [--races N]\n"}) {
        EXPECT_THAT(help.out, HasSubstr(flag)) << flag;
    }
}

TEST(Launcher, ParsesEveryOption) {
    std::string error;
    // The seed is the largest 64-bit unsigned number, 2 to the power of 64 minus 1. It comes out
    // wrong if it is read as a signed integer or passes through a double.
    const auto options = LaunchOptions::Parse(
        {"--headless", "--frames", "5", "--data-dir", "/tmp/x", "--seed", "18446744073709551615"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 5);
    EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(Launch({"--help"}).status, 0);
    const auto check = LaunchOptions::Parse({"--check-assets", "--assets", "/srv/a"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_TRUE(check->checkAssets);
    EXPECT_EQ(check->assetsDir, std::filesystem::path("/srv/a"));
    const auto aimed = LaunchOptions::Parse({"--screenshot", "aim.png", "--aim"}, error);
    ASSERT_TRUE(aimed) << error;
    EXPECT_TRUE(aimed->aim);
    // Without --frames the option stays unset, so the launcher can tell a limit that was given
    // from none.
    EXPECT_FALSE(aimed->frames);
    const auto powered =
        LaunchOptions::Parse({"--screenshot", "bar.png", "--powerup", "HIT_BAR"}, error);
    ASSERT_TRUE(powered) << error;
    EXPECT_EQ(powered->powerup, PowerupType::HIT_BAR);
}

TEST(Launcher, ShippedBootstrapSceneStartsTheGameScene) {
    CapturingLogSink log;
    TemporaryFolder data;
    Engine engine;
    // Platform services and assets are installed before the scene is loaded, since the bootstrap
    // scene itself comes from those assets.
    PlatformServices::Install(engine, data.path());
    GameAssets::Install(engine, GameAssets::DefaultFolder().value());
    ASSERT_TRUE(engine.scenes().LoadScene(GameAssets::kBootstrapScene));
    // The bootstrap scene starts the game scene by itself, so the test only lets a few frames pass
    // and then looks for the result.
    HeadlessDriver(engine).RunFrames(5);
    ASSERT_TRUE(engine.scenes().GetSceneByName("Game"));
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Game");
    // Services can be looked up only once the scenes have run, which is why the pools and the
    // resources are checked last.
    auto* pools = ServiceLocator::GetSystem<PoolSystem>(engine);
    ASSERT_TRUE(pools);
    EXPECT_EQ(pools->root->gameObject().name(), "Pooled");
    auto* resources = ServiceLocator::GetSystem<ResourcesSystem>(engine);
    ASSERT_TRUE(resources);
    EXPECT_TRUE(resources->LoadByName<LayerSettings>("layers"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(Launcher, ShippedLayersAreNamedAndTheirCollisionsSetAtStartUp) {
    CapturingLogSink log;
    Engine engine;
    // No scene is loaded here: installing the assets alone must name the layers and set which of
    // them collide.
    GameAssets::Install(engine, GameAssets::DefaultFolder().value());
    const LayerTable& layers = engine.layers();
    // A negative number is the sign of an unknown name; 0 is valid and belongs to Default.
    for (const char* name : {"Default", "Ground", "Environment", "Characters", "Triggers"}) {
        EXPECT_GE(layers.NameToLayer(name), 0) << name;
    }
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    const PhysicsWorld& physics = PhysicsWorld::Of(engine);
    const int characters = layers.NameToLayer("Characters");
    // Characters pass through the environment but stand on the ground. Both answers are checked,
    // so a table that lets everything collide, or nothing, fails.
    EXPECT_FALSE(physics.LayersCollide(characters, layers.NameToLayer("Environment")));
    EXPECT_TRUE(physics.LayersCollide(characters, layers.NameToLayer("Ground")));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(Launcher, CheckAssetsPassesTheShippedDataAndListsEveryProblem) {
    // The shipped data has to pass first, otherwise the refusals below would say little about the
    // files broken for them.
    EXPECT_EQ(Launch({"--check-assets"}).status, 0);

    TemporaryFolder assets;
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(assets / "settings");
    // Two files with one fault each. Both must be listed, so the checker may not stop at the first
    // problem it meets.
    assets.Put("scenes/bootstrap.json", R"({"objects": [{"name": "A", "speed": 2}]})");
    assets.Put("settings/game.json", R"({"type": "Nothing"})");
    const Outcome outcome = Launch({"--check-assets", "--assets", assets.path().string()});
    EXPECT_EQ(outcome.status, Launcher::kAssetsError);
    EXPECT_THAT(outcome.err, HasSubstr((assets / "scenes/bootstrap.json").string() +
                                       ": object 'A', field 'speed': unknown field\n"));
    EXPECT_THAT(outcome.err, HasSubstr((assets / "settings/game.json").string() +
                                       ": field 'type': unknown asset type 'Nothing'\n"));
    EXPECT_THAT(outcome.err, HasSubstr("2 problems"));
}

TEST(Launcher, CheckAssetsNamesLayersFirstAndListsProblemsOfEveryNewKindOfAsset) {
    TemporaryFolder assets;
    for (const char* folder : {"settings", "templates", "materials"}) {
        std::filesystem::create_directories(assets / folder);
    }
    // Names the layer that ramp.json uses. A layer name in a template can be resolved only once
    // this file has been read, whatever the order of the files on disk.
    assets.Put("settings/layers.json", R"({"type": "LayerSettings",
        "layers": [{"layer": 2, "name": "Ground"}], "ignoredCollisions": [["Ground", "Ground"]]})");
    assets.Put("templates/ramp.json", R"({"name": "Ramp", "layer": "Ground"})");
    assets.Put("templates/lava.json", R"({"name": "Lava", "layer": "Lava"})");
    assets.Put("resources.json", R"({"type": "ResourcesDataBase", "excludePaths": ["/etc"]})");
    assets.Put("materials/bricks.json", R"({"type": "Material", "_Colour": "#FFFFFF"})");
    assets.Put("settings/other.json", R"({"type": "OtherSettingsBase", "playerAimCurve": [[0]],
        "failTrajectoryGradient": {"colorKeys": [[2, "#FFFFFF"]]}})");
    assets.Put("settings/powerups.json", R"({"type": "PowerupSettingsBase",
        "powerupJetpackTrajectoryGradient": {"alphaKeys": [[0, -1]]}})");

    const Outcome outcome = Launch({"--check-assets", "--assets", assets.path().string()});
    EXPECT_EQ(outcome.status, Launcher::kAssetsError);
    // One problem each for the material, the resource list, the powerups, the lava template and
    // the absent start scene, and two for the other settings, which makes 7. The order in which
    // they are printed is not checked.
    const std::vector<std::string> expected = {
        "materials/bricks.json: field '_Colour': unknown field\n",
        "resources.json: field 'excludePaths[0]': '/etc' is not an asset path",
        "settings/other.json: field 'failTrajectoryGradient.colorKeys[0][0]': a key's time is in "
        "0..1, got 2\n",
        "settings/powerups.json: field 'powerupJetpackTrajectoryGradient.alphaKeys[0][1]': an "
        "alpha is in 0..1, got -1\n",
        "templates/lava.json: object 'Lava', field 'layer': no layer \"Lava\"\n",
        "scenes/bootstrap.json: no such file; the game starts from this scene\n",
        "settings/other.json: field 'playerAimCurve[0]': expected a key [time, value] or "
        "[time, value, inTangent, outTangent], got [0]\n",
        "7 problems",
    };
    for (const std::string& problem : expected) {
        EXPECT_THAT(outcome.err, HasSubstr(problem));
    }
    // Its layer is named in layers.json, so the template must not be mentioned at all; reading the
    // templates ahead of the layers would list it.
    EXPECT_THAT(outcome.err, Not(HasSubstr("ramp.json")));

    // Now the layer settings use Ground without naming it, and everything else stays as it was.
    assets.Put("settings/layers.json", R"({"type": "LayerSettings",
        "ignoredCollisions": [["Ground", "Default"]]})");
    const Outcome broken = Launch({"--check-assets", "--assets", assets.path().string()});
    EXPECT_THAT(broken.err, HasSubstr((assets / "settings/layers.json").string() +
                                      ": field 'ignoredCollisions[0][0]': no layer named "
                                      "\"Ground\"\n"));
    EXPECT_THAT(broken.err, HasSubstr("ramp.json: object 'Ramp', field 'layer': no layer"));
    // The 7 problems from before, plus the unknown layer in ignoredCollisions and the ramp, whose
    // layer has lost its name.
    EXPECT_THAT(broken.err, HasSubstr("9 problems"));
}

TEST(Launcher, MissingAssetsFolderExitsOne) {
    // The folder is given outright, so the launcher has to report that path and not fall back on
    // the shipped assets.
    const Outcome outcome = Launch({"--headless", "--assets", "/nonexistent/brickfall"});
    EXPECT_EQ(outcome.status, Launcher::kAssetsError);
    EXPECT_THAT(outcome.err, HasSubstr("no assets folder at /nonexistent/brickfall"));
}

}  // namespace
}  // namespace brickfall::testing
