/*
 * Kills a running save again and again and checks that the files left behind load whole. One save
 * is finished first, so there is something to load from the start; KillLoop then gets a writer
 * that counts upwards and a reader that returns the counter it found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "framework/save/SavedValues.h"
#include "tests/framework/save/SaveFixture.h"
#include "tests/support/KillLoop.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kEntities = 60;
constexpr const char* kKey = "counter";

// Sixty entities that each carry the same counter, so a file mixing two saves shows.
class SaveLoadCrashTest : public SaveFixture {
protected:
    SaveLoadCrashTest() {
        for (int index = 0; index < kEntities; ++index) {
            GameObject& object = MakeEntity(engine, "Crate", "crate-" + std::to_string(index));
            values.push_back(object.AddComponent<SavedValues>());
        }
    }

    // A float holds whole numbers exactly up to 16,777,216, so counters up to there survive the
    // casts.
    void SetCounter(long counter) {
        for (SavedValues* each : values) {
            each->SetValue(kKey, static_cast<float>(counter));
        }
    }

    // Returns only when a save fails. The counter is published after Save() has returned, so the
    // file may already be one save ahead of it.
    int SaveUntilKilled(long first, std::atomic<long>& completed) {
        for (long counter = first;; ++counter) {
            SetCounter(counter);
            if (!System().Save()) {
                return EXIT_FAILURE;
            }
            completed.store(counter);
        }
    }

    // The counter every entity got back from the file; none when they disagree.
    std::optional<long> LoadedCounter() {
        // If the load restores nothing, this value stays and the check for a negative counter
        // catches it.
        SetCounter(-1);
        System().Load();
        const float counter = values.front()->GetValue(kKey);
        for (SavedValues* each : values) {
            if (each->GetValue(kKey) != counter) {
                ADD_FAILURE() << "the entities came back from different saves";
                return std::nullopt;
            }
        }
        // Warnings count too: a load that finds a damaged file and turns to the backup logs one.
        if (counter < 0.0f || log.Count(LogLevel::Warning) > 0 || log.Count(LogLevel::Error) > 0) {
            ADD_FAILURE() << "the saved state did not load whole";
            return std::nullopt;
        }
        return static_cast<long>(counter);
    }

    std::vector<SavedValues*> values;
};

TEST_F(SaveLoadCrashTest, AKilledSaveAlwaysLeavesTheLastFinishedSaveOrALaterOne) {
    SetCounter(0);
    ASSERT_TRUE(System().Save());
    KillLoop::Run(
        [this](long first, std::atomic<long>& completed) {
            return SaveUntilKilled(first, completed);
        },
        [this] { return LoadedCounter(); });
    // A temporary file left over from a killed save would show up here.
    EXPECT_THAT(folder.FileNames(), ElementsAre("SaveData.json", "SaveData.json.bak"));
}

}  // namespace
}  // namespace brickfall::testing
