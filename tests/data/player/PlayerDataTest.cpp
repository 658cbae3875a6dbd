/*
 * Exercises the saving and loading of the player's progress on a real temporary folder: the exact
 * JSON text, which calls lead to a save, and what happens to damaged, oversized or unwritable
 * files. A test puts its file in place first, then Boot builds a registry holding the player data
 * system, then the test changes the record and runs frames. Raising a counter marks the record
 * dirty and a later frame writes it, while Save and ResetData write at once. The write failures
 * are real ones, produced in forked children whose limits and memory are separate from the test's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "data/player/LinearProgressionSystem.h"
#include "data/player/PlayerDataSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/ServiceLocator.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// Counts late calls, to show one failing system does not hold up the others.
class LateCounter : public System {
public:
    int lateCalls = 0;
    void OnLateUpdate() override { ++lateCalls; }
};

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { PlatformServices::Install(engine, folder.path()); }

    // The registry with the player data first and a counter after it, as in the bootstrap.
    PlayerDataSystem& Boot(std::shared_ptr<PlayerDataBase> designerRecord = nullptr) {
        // The batch stays open until the designer's record is set and both systems are listed, so
        // all the wiring is done before EndBatch.
        engine.lifecycle().BeginBatch();
        GameObject& registry = engine.CreateGameObject("ServiceLocator");
        auto* locator = registry.AddComponent<ServiceLocator>();
        auto* system = engine.CreateGameObject("PlayerDataSystem").AddComponent<PlayerDataSystem>();
        if (designerRecord) {
            system->SetPlayerDataBase(std::move(designerRecord));
        }
        counter = engine.CreateGameObject("LateCounter").AddComponent<LateCounter>();
        // The counter comes after the player data, so its late call shows that the systems behind
        // a failed save still ran.
        locator->SetSystems({system, counter});
        engine.lifecycle().EndBatch();
        return *system;
    }
    std::filesystem::path File() const { return folder / "player_data.json"; }
    int Saves() const {
        int saves = 0;
        for (const std::string& text : log.Texts(LogLevel::Info)) {
            // rfind from position 0 is a starts-with test, and its result adds 0 or 1. A failed
            // save logs an error instead, so this counts successful writes.
            saves += text.rfind("UserData saved to ", 0) == 0;
        }
        return saves;
    }

    // The engine is declared after the folder and the log and so is destroyed before them; it can
    // still write and log while shutting down.
    TemporaryFolder folder;
    CapturingLogSink log;
    Engine engine;
    // Set by Boot and owned by the engine.
    LateCounter* counter = nullptr;
};

// SetLevelId(4) stores LevelIdx 4 and Level 5, one more. The key _numAtttempts, with its three
// t's, is part of the format: respelling it would leave the count in existing files unread.
TEST_F(PlayerDataTest, TheFileKeepsItsExactFormat) {
    PlayerDataSystem& system = Boot();
    PlayerDataBase& record = system.PlayerDataBase();
    record.IncNumGames();
    record.IncNumGames();
    record.IncNumAttempts();
    record.SetLevelId(4);
    record.LevelsBag = {7, 2, 9};
    ASSERT_TRUE(system.Save());
    EXPECT_EQ(folder.Contents("player_data.json"),
              R"({"_numGames":2,"_numAtttempts":1,"Level":5,"LevelIdx":4,"LevelsBag":[7,2,9]})");
    // An empty bag is written as [], not left out.
    record.LevelsBag.clear();
    system.Save();
    EXPECT_EQ(folder.Contents("player_data.json"),
              R"({"_numGames":2,"_numAtttempts":1,"Level":5,"LevelIdx":4,"LevelsBag":[]})");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UserData saved to " + File().string()));
}

TEST_F(PlayerDataTest, FirstRunStartsBlankAndWritesOnceWhenARaceStarts) {
    PlayerDataSystem& system = Boot();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating new UserData"));
    const PlayerDataBase& record = system.PlayerDataBase();
    EXPECT_EQ(record.Level, 1);
    EXPECT_EQ(record.LevelIdx, 0);
    EXPECT_EQ(record.NumGames(), 0);
    EXPECT_EQ(record.NumAttempts(), 0);
    EXPECT_TRUE(record.LevelsBag.empty());

    // Nothing has marked the blank record dirty, so these frames write nothing.
    HeadlessDriver(engine).RunFrames(3);
    EXPECT_FALSE(std::filesystem::exists(File()));

    system.PlayerDataBase().IncNumGames();  // entering gameplay raises both counters
    system.PlayerDataBase().IncNumAttempts();
    // Both increments precede the first frame, so one save covers them; the second frame finds the
    // record clean and adds none.
    HeadlessDriver(engine).RunFrames(2);
    EXPECT_EQ(Saves(), 1);
    EXPECT_FALSE(system.PlayerDataBase().IsDirty());
    EXPECT_EQ(folder.Contents("player_data.json"),
              R"({"_numGames":1,"_numAtttempts":1,"Level":1,"LevelIdx":0,"LevelsBag":[]})");
}

TEST_F(PlayerDataTest, LoadingOverwritesOnlyTheKeysTheFileHas) {
    // Leaves out the attempts and the bag, and adds a key the record doesn't have, which must not
    // make the load fail.
    folder.Put("player_data.json", R"({"_numGames":9,"Level":4,"LevelIdx":3,"Extra":true})");
    auto designer = std::make_shared<PlayerDataBase>();
    designer->LevelsBag = {5, 6};
    PlayerDataSystem& system = Boot(designer);
    const PlayerDataBase& record = system.PlayerDataBase();
    // A record handed over through SetPlayerDataBase is used itself, not copied, so the loaded
    // values land in the caller's object.
    EXPECT_EQ(&record, designer.get());
    EXPECT_EQ(record.NumGames(), 9);
    EXPECT_EQ(record.Level, 4);
    EXPECT_EQ(record.LevelIdx, 3);
    EXPECT_THAT(record.LevelsBag, ElementsAre(5, 6));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UserData loaded from " + File().string()));
}

TEST_F(PlayerDataTest, ResetKeepsAttemptsAndSavesAtOnceWhileSetLevelIdDoesNotSave) {
    folder.Put("player_data.json",
               R"({"_numGames":5,"_numAtttempts":3,"Level":8,"LevelIdx":7,"LevelsBag":[1]})");
    PlayerDataSystem& system = Boot();
    // Changes both level fields without marking the record dirty, which is why the frame below
    // saves nothing.
    system.PlayerDataBase().SetLevelId(4);
    EXPECT_EQ(system.PlayerDataBase().Level, 5);
    EXPECT_EQ(system.PlayerDataBase().LevelIdx, 4);
    HeadlessDriver(engine).RunFrames(1);
    EXPECT_EQ(Saves(), 0);

    // Saves without waiting for a frame. The attempts stay at 3 while the games, level and bag go
    // back to blank.
    system.ResetData();
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(folder.Contents("player_data.json"),
              R"({"_numGames":0,"_numAtttempts":3,"Level":1,"LevelIdx":0,"LevelsBag":[]})");
}

TEST_F(PlayerDataTest, BrokenFilesAreKeptAsideAndTheGameGoesOn) {
    const std::string good =
        R"({"_numGames":4,"_numAtttempts":0,"Level":3,"LevelIdx":2,"LevelsBag":[]})";
    struct Case {
        const char* what;
        std::string content;
        bool withBackup;
        int expectedLevel;
    };
    // Without a backup each kind of damage ends in a blank record at level 1; valid JSON with a
    // string for Level counts as damage too. Where the .bak file holds the good text, its level 3
    // is restored.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), false, 1},
        {"garbage", "\x01\xff not json at all", false, 1},
        {"wrong type", R"({"Level":"three"})", false, 1},
        {"truncated with a good backup", good.substr(0, 10), true, 3},
    };
    // Each case gets its own folder, log and engine, so files and warnings from one can't be
    // counted in the next.
    for (const Case& c : cases) {
        TemporaryFolder caseFolder;
        CapturingLogSink caseLog;
        Engine caseEngine;
        PlatformServices::Install(caseEngine, caseFolder.path());
        caseFolder.Put("player_data.json", c.content);
        if (c.withBackup) {
            caseFolder.Put("player_data.json.bak", good);
        }
        auto* system = caseEngine.CreateGameObject("data").AddComponent<PlayerDataSystem>();
        EXPECT_EQ(system->PlayerDataBase().Level, c.expectedLevel) << c.what;
        // The damaged file is kept byte for byte under the .corrupt name, even when the backup was
        // used.
        EXPECT_EQ(caseFolder.Contents("player_data.json.corrupt"), c.content) << c.what;
        EXPECT_EQ(caseLog.Count(LogLevel::Warning), 1) << c.what;
        // Having set a file aside must not stop later saves.
        system->PlayerDataBase().IncNumGames();
        EXPECT_TRUE(system->Save()) << c.what;
    }
}

TEST_F(PlayerDataTest, AFailedWriteKeepsTheOldFileAndTheFrameGoesOn) {
    const std::string old =
        R"({"_numGames":1,"_numAtttempts":1,"Level":2,"LevelIdx":1,"LevelsBag":[]})";
    folder.Put("player_data.json", old);
    PlayerDataSystem& system = Boot();
    system.PlayerDataBase().LevelsBag.assign(4096, 12345);  // far past the size limit below
    // Marks the record dirty, so the child's first frame attempts a save.
    system.PlayerDataBase().IncNumGames();

    // The limit is set in a child because a process without privileges can't raise its hard limit
    // again, and the test itself still has to write files. The child works on a copy of the engine
    // and shares only the folder.
    ForkedChild child([&] {
        // A real write failure: the kernel refuses to grow any file past 64 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        HeadlessDriver(engine).RunFrames(1);
        const bool frameWentOn = counter->lateCalls == 1;
        const bool failureLogged = log.Count(LogLevel::Error) == 1 && Saves() == 0;
        // An assertion failing in the child would not reach the parent's results, so the outcome
        // travels back as the exit status.
        return frameWentOn && failureLogged ? 0 : 1;
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old text must survive whole and alone in the folder: a failed save may neither cut it
    // short nor leave a partial file beside it.
    EXPECT_EQ(folder.Contents("player_data.json"), old);
    EXPECT_THAT(folder.FileNames(), ElementsAre("player_data.json"));
}

// One full-disk moment must not lose the change: the record stays unsaved, the failure is
// logged once, the write is tried again a second later (not every frame) and then succeeds.
TEST_F(PlayerDataTest, AFailedSaveIsRetriedOnALaterFrameAndLoggedOnce) {
    PlayerDataSystem& system = Boot();
    // 64 entries of 12345 with their commas take about 384 bytes, well over the 64 allowed.
    system.PlayerDataBase().LevelsBag.assign(64, 12345);  // past the size limit below
    system.PlayerDataBase().IncNumGames();

    ForkedChild child([&] {
        // By default this signal kills the process; ignored, the oversized write returns an error
        // that the save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full = limit;
        // Only the soft limit is lowered, so the child can restore it later to imitate space
        // becoming free.
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The first frame fails, and the rest stop just short of the retry. With kRetryFrames = 60
        // these would be frames 1 to 59, the retry would fall on frame 61, which the next two
        // frames reach, and the one after on frame 121, the last frame run below.
        HeadlessDriver(engine).RunFrames(PlayerDataSystem::kRetryFrames - 1);
        const bool failedOnce =
            log.Count(LogLevel::Error) == 1 && Saves() == 0 && system.HasUnsavedChanges();
        HeadlessDriver(engine).RunFrames(2);
        const bool retriedQuietly = log.Count(LogLevel::Error) == 1 && Saves() == 0;
        setrlimit(RLIMIT_FSIZE, &full);
        HeadlessDriver(engine).RunFrames(PlayerDataSystem::kRetryFrames);
        const bool savedLater = Saves() == 1 && !system.HasUnsavedChanges();
        // One bit for each check, so the status tells which failed: 5 means the first and the
        // last.
        return (failedOnce ? 0 : 1) | (retriedQuietly ? 0 : 2) | (savedLater ? 0 : 4);
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: first failure, 2: quiet retry, 4: later save";
    EXPECT_THAT(folder.Contents("player_data.json"), ::testing::HasSubstr("\"_numGames\":1"));
}

// Counters and the level number stop at the largest value instead of wrapping negative.
TEST_F(PlayerDataTest, CountersAndTheLevelStopAtTheLargestNumber) {
    // 2147483647 is the largest 32-bit int, so one more step on any of these would overflow.
    folder.Put("player_data.json",
               R"({"_numGames":2147483647,"_numAtttempts":2147483647,"Level":2147483647})");
    PlayerDataBase& record = Boot().PlayerDataBase();
    record.IncNumGames();
    record.IncNumAttempts();
    record.AdvanceLevel();
    EXPECT_EQ(record.NumGames(), 2147483647);
    EXPECT_EQ(record.NumAttempts(), 2147483647);
    EXPECT_EQ(record.Level, 2147483647);
}

// A record is a few hundred bytes; a huge one (a bag of millions of ids) is not read into
// memory but kept aside like any other damaged file.
TEST_F(PlayerDataTest, AHugeProgressFileIsKeptAsideUnread) {
    std::string bag = R"({"Level":3,"LevelsBag":[)";
    // Grows the text just past the limit and then closes it as valid JSON, so size is the only
    // reason to refuse it. Had it been parsed, Level would be 3 and not 1.
    while (bag.size() <= PlayerDataBase::kMaxFileBytes) {
        bag += "1,";
    }
    bag += "1]}";
    folder.Put("player_data.json", bag);
    EXPECT_EQ(Boot().PlayerDataBase().Level, 1);
    EXPECT_EQ(folder.Contents("player_data.json.corrupt"), bag);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating new UserData"));
}

TEST_F(PlayerDataTest, LinearProgressionKeepsItsOwnCounterInThePreferences) {
    auto* progression =
        engine.CreateGameObject("progression").AddComponent<LinearProgressionSystem>();
    EXPECT_EQ(progression->GetCurrentLevel(), 0);
    progression->WinCurrentLevel();
    progression->WinCurrentLevel();
    // The player data is booted and reset in the same folder to show that its reset leaves the
    // progression's counter at 2.
    PlayerDataSystem& system = Boot();
    system.ResetData();

    // A new store reads the file again, proving the wins reached the disk. The check after the
    // reset opens another for the same reason.
    PreferenceStore reloaded(folder / "preferences.json");
    EXPECT_EQ(reloaded.GetInt("CurrentLevel"), 2);
    progression->ResetProgression();
    EXPECT_EQ(PreferenceStore(folder / "preferences.json").GetInt("CurrentLevel"), 0);
}

}  // namespace
}  // namespace brickfall::testing
