/*
 * Plays the shipped example across a restart: the first engine loads scene and level, a few things
 * change and are saved, then a second engine is booted the same way and loads the save. Both use
 * the fixture's data folder, which is how the second finds what the first wrote. The level has to
 * be built before Load, because the saved crates need objects to go back to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/HeadlessDriver.h"
#include "framework/ServiceLocator.h"
#include "framework/save/LevelLoaderSystem.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"
#include "tests/framework/save/SaveFixture.h"
#include "tests/support/ExampleScene.h"

namespace brickfall::testing {
namespace {

using ::testing::IsEmpty;

constexpr const char* kScene = "examples/save/scenes/save_example";

// The shipped example: a room with a chest, a gate and a crate, plus the example level's
// two crates, booted headless the way a game built on the framework would.
class SaveExampleTest : public SaveFixture {
protected:
    // Runs two frames before the scene's level loader is asked for its level, and one after. A
    // failed ASSERT ends only this function, so callers check HasFatalFailure() before they go on.
    void BootExample(Engine& target) const {
        Boot(target);
        LoadExampleScene(target, BRICKFALL_SOURCE_ASSETS, kScene);
        HeadlessDriver(target).RunFrames(2);
        ASSERT_TRUE(ServiceLocator::GetSystem<LevelLoaderSystem>(target)->_InternalLoadLevel());
        HeadlessDriver(target).RunFrames(1);
    }
    // Throws instead of giving null, so a missing object fails the test with its path. Inactive
    // objects count as missing, which is why the closing check on the gate asks the engine
    // directly.
    static GameObject& Find(Engine& target, const std::string& path) {
        GameObject* found = target.Find(path);
        if (!found) {
            throw std::runtime_error("no active object at " + path);
        }
        return *found;
    }
    static SaveLoadSystem& Saver(Engine& target) {
        return *ServiceLocator::GetSystem<SaveLoadSystem>(target);
    }
    // The fixture's sink hears both engines, so an empty list speaks for the first run and the
    // restart.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems = log.Texts(LogLevel::Warning);
        for (const std::string& error : log.Texts(LogLevel::Error)) {
            problems.push_back(error);
        }
        return problems;
    }
};

TEST_F(SaveExampleTest, TheExampleSceneAndLevelSurviveARestart) {
    Engine first;
    BootExample(first);
    ASSERT_FALSE(HasFatalFailure());
    GameObject& crateA = Find(first, "Crate A");
    EXPECT_EQ(crateA.transform().position(), glm::vec3(4.0f, 0.0f, 8.0f));
    EXPECT_EQ(crateA.GetComponent<SavedValues>()->GetValue("hits"), 2.0f);
    EXPECT_TRUE(Find(first, "Crate B").GetComponent<SavedActiveState>());

    // A little play: the chest is emptied and moved, a crate pushed, the gate opened.
    Find(first, "Room/Chest").GetComponent<SavedValues>()->SetValue("coins", 0.0f);
    Find(first, "Room/Chest").transform().SetLocalPosition({3.0f, 0.0f, 1.5f});
    crateA.transform().SetPosition({5.0f, 0.0f, 9.0f});
    crateA.GetComponent<SavedValues>()->SetValue("hits", 3.0f);
    Find(first, "Room/Gate").SetActive(false);
    HeadlessDriver(first).RunFrames(2);
    ASSERT_TRUE(Saver(first).Save());

    Engine second;
    BootExample(second);
    ASSERT_FALSE(HasFatalFailure());
    Saver(second).Load();
    EXPECT_EQ(Find(second, "Room/Chest").GetComponent<SavedValues>()->GetValue("coins"), 0.0f);
    // The file holds world positions, so the local one is worked out again under the room and may
    // be off by rounding.
    EXPECT_NEAR(Find(second, "Room/Chest").transform().localPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(Find(second, "Crate A").transform().position().x, 5.0f, 1e-5f);
    EXPECT_EQ(Find(second, "Crate A").GetComponent<SavedValues>()->GetValue("hits"), 3.0f);
    EXPECT_EQ(second.Find("Room/Gate"), nullptr) << "the gate stays open (inactive)";
    EXPECT_THAT(Problems(), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
