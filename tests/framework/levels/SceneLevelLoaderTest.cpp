/*
 * Boots the scene levels example headless and checks which scene a level number loads, and in
 * which frame each notice about it is heard. Tests ask the loader for a level, run frames, then
 * compare two things: the level scenes the engine has loaded, and the recorded notices, written as
 * a name and a frame number. Scenes are swapped at the moment of the call or in later frames,
 * while notices may lag behind, so the two are checked apart. Notices pile up until a test clears
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/ServiceLocator.h"
#include "framework/levels/SceneLevelLoaderSystem.h"
#include "tests/framework/ExampleScenes.h"
#include "tests/framework/levels/LevelNotices.h"

namespace brickfall::testing {
namespace {

using levels::SceneLevelLoaderSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr const char* kScenes[] = {"LevelOne", "LevelTwo", "LevelThree", "LevelFour"};

// The scene levels example, booted headless: a loader over four level scenes.
class SceneLevelsRun {
public:
    // The scenes are registered before the example boots and before any level is asked for. The
    // recorder comes last, as it needs the loader that the booted scene holds.
    SceneLevelsRun() {
        AssetDatabase& assets = OpenExampleAssets(engine);
        assets.RegisterScenes(engine.scenes(), "examples/scene_levels/scenes");
        BootExampleScene(engine, "examples/scene_levels/scenes/scene_levels");
        loader = ServiceLocator::GetSystem<SceneLevelLoaderSystem>(engine);
        notices.emplace(engine, *loader);
    }

    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }
    // Read before a request, this is the frame from which the expected notice times are counted.
    int Frame() { return static_cast<int>(engine.time().frameCount()); }
    void UseLoop(const char* loopType) { SetDesignerFields(*loader, {{"loopType", loopType}}); }

    // Loads the level and waits until it is heard loaded; returns the one level scene then
    // loaded, or "none".
    std::string LoadAndWait(int levelNumber) {
        notices->lines.clear();
        loader->Load(levelNumber);
        // The limit of 10 lets a request that is never heard loaded come back too; the result is
        // then whatever level scene is in place, or "none".
        HeadlessDriver(engine).RunUntil([&] { return notices->Heard("loaded"); }, 10);
        return LoadedLevelScene();
    }
    // Asks the engine for each of the four names instead of trusting the loader's own account. A
    // second loaded level scene fails the running test from here, whichever test called.
    std::string LoadedLevelScene() {
        std::vector<std::string> loaded;
        for (const char* name : kScenes) {
            if (engine.scenes().GetSceneByName(name)) {
                loaded.emplace_back(name);
            }
        }
        EXPECT_LE(loaded.size(), 1u) << "one level scene at a time";
        return loaded.empty() ? "none" : loaded.front();
    }

    Engine engine;
    // Belongs to the engine above, so it is valid only as long as that engine lives.
    SceneLevelLoaderSystem* loader = nullptr;
    std::optional<LevelNotices> notices;
};

// Tests use the run's members as their own. As the run is a class apart from the fixture, a test
// can also build a second one with its own engine.
class SceneLevels : public ::testing::Test, protected SceneLevelsRun {};

TEST_F(SceneLevels, LoadingIsHeardThenUnloadedWhenALevelWasInPlaceThenLoaded) {
    const int first = Frame();
    loader->Load(0);
    // Three frames are needed to reach the notice two frames after the request: asked in frame 5,
    // the level is heard loading at 5 and loaded at 7.
    Frames(3);
    EXPECT_THAT(notices->lines, ElementsAre("loading@" + std::to_string(first),
                                            "loaded@" + std::to_string(first + 2)));
    EXPECT_EQ(LoadedLevelScene(), "LevelOne");

    notices->lines.clear();
    const int second = Frame();
    loader->Load(1);
    // Checked before any frame runs: the scene is already gone here, although "unloaded" is heard
    // only in the next frame.
    EXPECT_EQ(LoadedLevelScene(), "none") << "the old level goes at once";
    Frames(3);
    EXPECT_THAT(notices->lines, ElementsAre("loading@" + std::to_string(second),
                                            "unloaded@" + std::to_string(second + 1),
                                            "loaded@" + std::to_string(second + 2)));
    EXPECT_EQ(LoadedLevelScene(), "LevelTwo");
    EXPECT_EQ(loader->CurrentLevel(), nullptr) << "a scene level is not kept as a component";
}

TEST_F(SceneLevels, TheLoopTypePicksTheSceneOfALevelNumber) {
    struct Case {
        const char* loopType;
        int levelNumber;
        const char* scene;
    };
    // With four scenes, LOOP takes the remainder: level 4 gives 0, LevelOne, and level 9 gives 1,
    // LevelTwo. NONE uses the number as it is, so 3 is the last it can play.
    for (const Case& test : {Case{"NONE", 0, "LevelOne"}, Case{"NONE", 3, "LevelFour"},
                             Case{"LOOP", 2, "LevelThree"}, Case{"LOOP", 4, "LevelOne"},
                             Case{"LOOP", 9, "LevelTwo"}, Case{"LOOP_BAGS", 1, "LevelTwo"}}) {
        SCOPED_TRACE(std::string(test.loopType) + " " + std::to_string(test.levelNumber));
        UseLoop(test.loopType);
        EXPECT_EQ(LoadAndWait(test.levelNumber), test.scene);
    }
}

TEST_F(SceneLevels, EveryPassOfBagsPlaysEachSceneOnceInTheSameOrderWheneverItComes) {
    UseLoop("LOOP_BAGS");
    // Pass n covers levels 4n to 4n + 3, so pass 1 plays levels 4 to 7 and pass 2 plays 8 to 11.
    auto pass = [&](int number) {
        std::vector<std::string> played;
        for (int level = 4 * number; level < 4 * number + 4; ++level) {
            played.push_back(LoadAndWait(level));
        }
        return played;
    };
    const std::vector<std::string> second = pass(1);
    const std::vector<std::string> third = pass(2);
    for (const auto& played : {second, third}) {
        EXPECT_THAT(played,
                    UnorderedElementsAre("LevelOne", "LevelTwo", "LevelThree", "LevelFour"));
    }
    EXPECT_NE(second, third) << "passes are shuffled apart (for these seeds)";
    EXPECT_EQ(pass(1), second) << "the same pass again";

    // A second engine that has played nothing yet: equal orders show that a pass depends on its
    // number and not on the levels played before it.
    SceneLevelsRun fresh;
    fresh.UseLoop("LOOP_BAGS");
    std::vector<std::string> elsewhere;
    for (int level = 4; level < 8; ++level) {
        elsewhere.push_back(fresh.LoadAndWait(level));
    }
    EXPECT_EQ(elsewhere, second) << "and the same in another run";
}

TEST_F(SceneLevels, ALevelNumberThatPlaysNoSceneIsNotFound) {
    struct Case {
        const char* loopType;
        int levelNumber;
    };
    // For NONE, 4 is one past the last scene. The looping case shows that a negative number is not
    // wrapped round to a scene.
    for (const Case& test : {Case{"NONE", 4}, Case{"NONE", -1}, Case{"LOOP", -3}}) {
        SCOPED_TRACE(std::string(test.loopType) + " " + std::to_string(test.levelNumber));
        UseLoop(test.loopType);
        // A new sink for each case, so that each sees just its own error.
        CapturingLogSink log;
        EXPECT_EQ(LoadAndWait(test.levelNumber), "none");
        EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre("Level not found"));
        // A refused request is silent to listeners: not even "loading" is heard.
        EXPECT_THAT(notices->lines, IsEmpty());
    }
}

TEST_F(SceneLevels, TheLevelCountIsTheScenesUnlessTheLevelsLoop) {
    EXPECT_EQ(loader->LevelCount(), std::numeric_limits<int>::max()) << "the example loops";
    UseLoop("NONE");
    EXPECT_EQ(loader->LevelCount(), 4);
    UseLoop("LOOP_BAGS");
    EXPECT_EQ(loader->LevelCount(), std::numeric_limits<int>::max());
}

TEST_F(SceneLevels, UnloadingTheCurrentLevelIsHeardAFrameLater) {
    LoadAndWait(2);
    notices->lines.clear();
    const int asked = Frame();
    // As with a swap, the scene goes within the call and the notice follows a frame later.
    loader->UnloadCurrent();
    EXPECT_EQ(LoadedLevelScene(), "none");
    Frames(2);
    EXPECT_THAT(notices->lines, ElementsAre("unloaded@" + std::to_string(asked + 1)));
    notices->lines.clear();
    loader->UnloadCurrent();
    Frames(2);
    EXPECT_THAT(notices->lines, IsEmpty()) << "nothing is loaded";
}

TEST_F(SceneLevels, ALevelAskedForWhileTheLastIsStillLoadingReplacesIt) {
    // No frame runs between the two requests, so both "loading" notices come before anything is
    // heard loaded.
    loader->Load(0);
    loader->Load(1);
    Frames(4);
    EXPECT_EQ(LoadedLevelScene(), "LevelTwo");
    // The first level did load before the second replaced it, and is heard so.
    EXPECT_THAT(notices->Order(),
                ElementsAre("loading", "loading", "loaded", "unloaded", "loaded"));
}

TEST_F(SceneLevels, TheSceneLoaderAdoptsNoPlacedLevel) {
    LoadAndWait(0);
    notices->lines.clear();
    // A level is loaded at this point, and still the call reports false and sends no notices.
    EXPECT_FALSE(loader->SimulateLoadLevelIfExist());
    Frames(2);
    EXPECT_THAT(notices->lines, IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
