/*
 * Follows startup frame by frame, from the bootstrap scene to the moment the systems hear that the
 * game scene is loaded. The bootstrap scene holds a registry with two recording systems and an App
 * that names the game scene. Each recorded call goes into one shared journal with the system's
 * label and the frame number, so the tests can compare both timing and order. In the normal run
 * the systems become ready on frame 1, get updates from frame 2 and OnGameLoaded on frame 3.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "framework/App.h"
#include "framework/ServiceLocator.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// A system that writes every call it gets to a journal.
class RecordingSystem : public System {
public:
    // Not owned, and used without a null check, so it must be set before the engine makes its
    // first call on the system.
    Journal* journal = nullptr;
    std::string label = "system";
    // The answer IsReady gives. One system answering false is enough to hold back the game.
    bool ready = true;

    bool IsReady() const override { return ready; }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void _OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void _OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnGameLoaded() override {
        Note("OnGameLoaded");
        // Taken during the call, because the test can look only after later frames have run and
        // the active scene might have changed by then.
        activeSceneAtGameLoaded = engine().scenes().GetActiveScene().name();
    }
    std::string activeSceneAtGameLoaded;

private:
    void Note(const std::string& what) {
        // Gives lines such as "first:OnUpdate@2": label, call and the engine's frame count.
        journal->Add(label + ":" + what + "@" + std::to_string(engine().time().frameCount()));
    }
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        // The builders run when a scene is loaded, so a test must set holdSecondSystem before it
        // loads "Bootstrap".
        engine.scenes().RegisterScene("Bootstrap", [this](Scene& scene) { BuildBootstrap(scene); });
        engine.scenes().RegisterScene("Game",
                                      [](Scene& scene) { scene.CreateGameObject("level"); });
    }

    void BuildBootstrap(Scene& scene) {
        GameObject& registry = scene.CreateGameObject("ServiceLocator");
        ServiceLocator* locator = registry.AddComponent<ServiceLocator>();
        // The order of this list is the order in which the registry calls the systems.
        std::vector<Ref<System>> systems;
        for (const char* label : {"first", "second"}) {
            GameObject& holder = scene.CreateGameObject(label);
            holder.transform().SetParent(&registry.transform());
            auto* system = holder.AddComponent<RecordingSystem>();
            system->journal = &journal;
            system->label = label;
            // False only for the second system, and only when the test asks to hold it.
            system->ready = !(holdSecondSystem && std::string(label) == "second");
            systems.emplace_back(system);
        }
        locator->SetSystems(systems);
        scene.CreateGameObject("App").AddComponent<App>()->initialScene =
            SceneField("Scenes/Game.scene", "Scenes/Game.scene");
    }

    // A new driver is made per call, but the frame count belongs to the engine and continues. At
    // 0.02 s a frame there is one fixed update per frame.
    void Frames(int count) { HeadlessDriver(engine, 0.02f).RunFrames(count); }
    std::vector<std::string> Lines(const std::string& what) const {
        std::vector<std::string> matching;
        // Matches anywhere in the line and keeps the journal's order. "OnUpdate" does not match
        // "OnLateUpdate" or "OnFixedUpdate", but "@2" would also match frame 20, so frame filters
        // suit short runs.
        for (const std::string& line : journal.lines) {
            if (line.find(what) != std::string::npos) {
                matching.push_back(line);
            }
        }
        return matching;
    }

    bool holdSecondSystem = false;
    // Declared before the engine so that it outlives the systems that point to it.
    Journal journal;
    Engine engine;
};

TEST_F(StartupTest, ReadyOnTheFirstFrameLoadsTheGameOnTheThird) {
    engine.scenes().LoadScene("Bootstrap");
    Frames(4);
    EXPECT_THAT(Lines("first:OnUpdate"),
                ElementsAre("first:OnUpdate@2", "first:OnUpdate@3", "first:OnUpdate@4"));
    EXPECT_THAT(Lines("OnGameLoaded"),
                ElementsAre("first:OnGameLoaded@3", "second:OnGameLoaded@3"));
    // The game scene becomes active after that frame's per-frame fan-out.
    EXPECT_THAT(journal.lines, IsSupersetOf({"second:OnUpdate@3", "first:OnGameLoaded@3"}));
    const auto updateAt3 =
        std::find(journal.lines.begin(), journal.lines.end(), "second:OnUpdate@3");
    const auto loadedAt3 =
        std::find(journal.lines.begin(), journal.lines.end(), "first:OnGameLoaded@3");
    // Both are positions in the same journal, so the smaller one was written first. The check
    // above ensures that both lines exist.
    EXPECT_LT(updateAt3, loadedAt3);
    EXPECT_EQ(engine.FindObjectOfType<RecordingSystem>()->activeSceneAtGameLoaded, "Game");
    // The game scene is loaded next to the bootstrap scene, which stays open with the registry in
    // it.
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(StartupTest, ASystemThatIsNeverReadyHoldsTheGameButNotTheOtherCalls) {
    holdSecondSystem = true;
    engine.scenes().LoadScene("Bootstrap");
    Frames(5);
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    // Not even the ready first system gets OnUpdate while the second holds out. Late and fixed
    // updates still arrive on all five frames.
    EXPECT_THAT(Lines("OnUpdate@"), ::testing::IsEmpty());
    EXPECT_THAT(Lines("OnGameLoaded"), ::testing::IsEmpty());
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(Lines("second:OnLateUpdate").size(), 5u);
    EXPECT_EQ(Lines("first:OnFixedUpdate").size(), 5u);
    // Focus and pause are sent after the fifth frame without running another, so they carry its
    // number.
    EXPECT_THAT(journal.lines, IsSupersetOf({"first:Unfocus@5", "second:Unfocus@5", "first:Pause@5",
                                             "second:Pause@5"}));
}

TEST_F(StartupTest, WithTheGameSceneAlreadyOpenTheGameLoadsAsTheSequenceStarts) {
    engine.scenes().LoadScene("Bootstrap");
    engine.scenes().LoadScene("Game", LoadSceneMode::Additive);
    Frames(3);
    // One frame earlier than in the normal run, since there is no scene to wait for. The count of
    // two shows that the game scene was not loaded a second time.
    EXPECT_THAT(Lines("first:OnGameLoaded"), ElementsAre("first:OnGameLoaded@2"));
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(StartupTest, FanOutsFollowTheListOrder) {
    engine.scenes().LoadScene("Bootstrap");
    Frames(2);
    EXPECT_THAT(Lines("@2"), IsSupersetOf({"first:OnFixedUpdate@2", "second:OnFixedUpdate@2"}));
    const std::vector<std::string> frame2 = Lines("@2");
    // Exact order: fixed updates, then updates, then late updates, and within each the first
    // system before the second.
    EXPECT_THAT(frame2,
                ElementsAre("first:OnFixedUpdate@2", "second:OnFixedUpdate@2", "first:OnUpdate@2",
                            "second:OnUpdate@2", "first:OnLateUpdate@2", "second:OnLateUpdate@2"));
}

}  // namespace
}  // namespace brickfall::testing
