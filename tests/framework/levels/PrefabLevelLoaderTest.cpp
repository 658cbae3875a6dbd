/*
 * Runs the template levels example without a display and checks what a load does to the scene, the
 * screen cover and the loader's notices. The fixture boots the scene, finds the loader and
 * attaches a recorder that stamps notices with their frame. Tests change the loader's designer
 * fields, ask for a level and step the engine until "loaded" is heard or a frame budget runs out.
 * Timing is checked in frames, so a transition's length shows as a distance between notices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "framework/ServiceLocator.h"
#include "framework/levels/ExampleLevel.h"
#include "framework/levels/PrefabLevelLoaderSystem.h"
#include "framework/ui/UISystem.h"
#include "tests/framework/ExampleScenes.h"
#include "tests/framework/levels/LevelNotices.h"

namespace brickfall::testing {
namespace {

using levels::ExampleLevel;
using levels::PrefabLevelLoaderSystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Upper limit in frames for waiting on a load, so a load that doesn't finish fails the test
// instead of hanging it.
constexpr int kSlowestLoad = 120;

// The template levels example, booted headless: three level templates, the screen-capture
// transition and the panel manager's fade and capture layers.
class PrefabLevels : public ::testing::Test {
protected:
    PrefabLevels() {
        OpenExampleAssets(engine);
        BootExampleScene(engine, "examples/prefab_levels/scenes/prefab_levels");
        loader = ServiceLocator::GetSystem<PrefabLevelLoaderSystem>(engine);
        notices.emplace(engine, *loader);
        Frames(1);
    }

    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }
    int Frame() { return static_cast<int>(engine.time().frameCount()); }
    // Loads and runs until the level is reported loaded.
    void LoadAndWait(int levelNumber) {
        // Cleared first, because a "loaded" line left from an earlier load would end the wait at
        // once.
        notices->lines.clear();
        loader->Load(levelNumber);
        ASSERT_TRUE(
            HeadlessDriver(engine).RunUntil([&] { return notices->Heard("loaded"); }, kSlowestLoad))
            << "level " << levelNumber;
    }
    std::string CurrentLevelName() const {
        return loader->CurrentLevel() ? loader->CurrentLevel()->gameObject().name() : "none";
    }
    GameObject& FadeLayer() { return engine.Find("UI")->transform().Find("Fade")->gameObject(); }

    // Headless, every capture says that nothing is drawn.
    CapturingLogSink quiet;
    Engine engine;
    PrefabLevelLoaderSystem* loader = nullptr;
    // Optional because the recorder needs the loader, which can't be looked up until the scene has
    // been booted.
    std::optional<LevelNotices> notices;
};

TEST_F(PrefabLevels, OneLoadIsHeardAsLoadingUnloadedInstantiatedLoadedWithTheSwapHidden) {
    struct Case {
        const char* transition;
        int coverFrames;  // the fade-out before the swap (0.25 s at 60 frames a second)
    };
    // Starts at -1 so that a count of 0 proves the notice was heard, and is not just the initial
    // value.
    int levelsAtUnloaded = -1;
    loader->OnLevelUnloaded().AddListener([&] {
        levelsAtUnloaded = static_cast<int>(engine.FindObjectsOfType<ExampleLevel>().size());
    });
    for (const Case& test : {Case{"ScreenShot", 0}, Case{"Fade", 15}}) {
        SCOPED_TRACE(test.transition);
        SetDesignerFields(*loader, {{"_transitionMode", test.transition}});
        // Puts a first level in place, so the measured load has something to unload.
        LoadAndWait(0);
        // Created after the first load, so the counts below concern the second one.
        CapturingLogSink log;
        levelsAtUnloaded = -1;
        notices->lines.clear();
        const int asked = Frame();
        loader->Load(1);
        ASSERT_TRUE(HeadlessDriver(engine).RunUntil([&] { return notices->Heard("loaded"); },
                                                    kSlowestLoad));
        EXPECT_THAT(notices->Order(), ElementsAre("loading", "unloaded", "instantiated", "loaded"));
        const int loading = notices->FrameOf("loading");
        // The cover has to be complete before "loading" is raised: 1 to 2 frames after the request
        // for the capture, 16 to 17 for the fade.
        EXPECT_GE(loading - asked, 1 + test.coverFrames);
        EXPECT_LE(loading - asked, 2 + test.coverFrames);
        EXPECT_EQ(notices->FrameOf("unloaded"), loading + 1);
        EXPECT_EQ(notices->FrameOf("instantiated"), loading + 1);
        // Uncovering takes as long as covering, so "loaded" comes at least 2 frames after the swap
        // for the capture and at least 17 for the fade.
        EXPECT_GE(notices->FrameOf("loaded"),
                  notices->FrameOf("instantiated") + 2 + test.coverFrames);
        EXPECT_EQ(levelsAtUnloaded, 0) << "the old level is gone, the new one not yet made";
        EXPECT_EQ(CurrentLevelName(), "Level_2");
        EXPECT_FALSE(FadeLayer().activeSelf()) << "uncovered again";
        // Headless, nothing is drawn: the capture mode goes on without a picture to hide.
        EXPECT_EQ(log.Count(LogLevel::Warning), test.coverFrames == 0 ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// With three levels the number is taken modulo 3 and the names count from 1: 3 gives 0 and so
// Level_1, 7 gives 1 and so Level_2.
TEST_F(PrefabLevels, LevelNumbersWrapAroundTheNumberOfLevels) {
    for (const auto& [levelNumber, level] : {std::pair{0, "Level_1"},
                                             {1, "Level_2"},
                                             {2, "Level_3"},
                                             {3, "Level_1"},
                                             {7, "Level_2"}}) {
        LoadAndWait(levelNumber);
        EXPECT_EQ(CurrentLevelName(), level) << "level " << levelNumber;
        EXPECT_EQ(engine.FindObjectsOfType<ExampleLevel>().size(), 1u) << "one level at a time";
    }
}

TEST_F(PrefabLevels, APlacedLevelIsAdoptedAndWithoutOneNothingHappens) {
    EXPECT_FALSE(loader->SimulateLoadLevelIfExist()) << "nothing is tagged \"Level\"";
    Frames(3);
    EXPECT_THAT(notices->lines, IsEmpty());
    EXPECT_EQ(loader->CurrentLevel(), nullptr);

    const GameObject* original =
        AssetDatabase::Of(engine)->LoadTemplate("examples/prefab_levels/templates/level_3");
    ASSERT_NE(original, nullptr);
    // Stands for a level already in the scene, made without the loader's help.
    GameObject& placed = Instantiator::Instantiate(*original);
    const int now = Frame();
    EXPECT_TRUE(loader->SimulateLoadLevelIfExist());
    EXPECT_EQ(loader->CurrentLevel(), placed.GetComponent<ExampleLevel>());
    Frames(2);
    // Adoption raises "loading" and "instantiated" within the call itself and "loaded" a frame
    // later. There is no "unloaded", as nothing is replaced.
    const std::string at = "@" + std::to_string(now);
    EXPECT_THAT(notices->lines, ElementsAre("loading" + at, "instantiated" + at,
                                            "loaded@" + std::to_string(now + 1)));
}

// The prefix is joined with the level number plus one, so level 0 asks for missing_1. The whole
// frame budget is run, so that a late "loaded" would still be caught, and the fade layer must be
// off by then.
TEST_F(PrefabLevels, ALevelThatCannotLoadLeavesTheScreenUncoveredAndIsNotReportedLoaded) {
    SetDesignerFields(*loader, {{"_transitionMode", "Fade"}, {"_prefix", "missing_"}});
    CapturingLogSink log;
    loader->Load(0);
    Frames(kSlowestLoad);
    EXPECT_THAT(notices->Order(), ElementsAre("loading", "unloaded"));
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_FALSE(FadeLayer().activeSelf());
    // Fatal on a mismatch, because the next check indexes the first entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THAT(log.Texts(LogLevel::Error)[0],
                HasSubstr("examples/prefab_levels/templates/missing_1.json: no such file"));
}

// A level number can't be wrapped around zero levels, so the request is turned down with an error
// before "loading" is raised.
TEST_F(PrefabLevels, WithoutAnyLevelNothingIsLoadedOrHeard) {
    SetDesignerFields(*loader, {{"_numberOfLevels", 0}});
    CapturingLogSink log;
    loader->Load(0);
    Frames(5);
    EXPECT_THAT(notices->lines, IsEmpty());
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre("PrefabLevelLoaderSystem: _numberOfLevels is 0; there is no level to load"));
}

}  // namespace
}  // namespace brickfall::testing
