/*
 * Loads registered scenes by name and checks when they appear, which objects survive, and how
 * objects are found across them. The fixture registers two scene builders, and tests request loads
 * and then run frames, because a requested load takes effect on the next frame rather than inside
 * the call. Probes write to the shared journal which frame their hooks ran on. Layer names, masks
 * and refused requests are checked against the same engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/engine/core/Probe.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// A component type of its own, so counts by type aren't mixed up with the probes.
class Marker : public Component {};

class SceneTest : public ::testing::Test {
protected:
    // The builders run when a scene is loaded, not here, and they capture the fixture to reach its
    // journal.
    SceneTest() {
        engine.scenes().RegisterScene("Boot", [this](Scene& scene) {
            scene.CreateGameObject("boot").AddComponent<Probe>(journal, "boot");
        });
        engine.scenes().RegisterScene("Game", [this](Scene& scene) {
            GameObject& level = scene.CreateGameObject("level");
            level.AddComponent<Probe>(journal, "level");
            level.AddComponent<Marker>();
            level.SetTag("Ground");
        });
    }
    // The driver is made anew for each call, but the frame count lives in the engine and carries
    // on.
    void Frames(int count) { HeadlessDriver(engine).RunFrames(count); }

    // Declared before the engine so that it is destroyed after it, since probes keep a reference
    // to it.
    Journal journal;
    Engine engine;
};

TEST_F(SceneTest, AdditiveLoadCompletesOnTheNextFrameAndKeepsTheActiveScene) {
    engine.scenes().LoadScene("Boot");
    Frames(1);
    ASSERT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Boot");

    engine.scenes().LoadScene("Game", LoadSceneMode::Additive);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    Frames(1);
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Boot");
    ASSERT_NE(engine.scenes().GetSceneByName("Game"), nullptr);
    EXPECT_TRUE(engine.scenes().SetActiveScene(*engine.scenes().GetSceneByName("Game")));
    // New objects go into the active scene, so this one lands in Game after the switch.
    EXPECT_EQ(&engine.CreateGameObject("spawned").scene(), engine.scenes().GetSceneByName("Game"));
    // Boot took frame 1, so the objects of Game start on frame 2.
    EXPECT_THAT(journal.lines, ::testing::Contains("level:Start@2"));
}

TEST_F(SceneTest, SingleLoadUnloadsAllButTheKeptObjects) {
    engine.scenes().LoadScene("Boot");
    Frames(1);
    GameObject& keeper = engine.CreateGameObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> boot(engine.Find("boot"));
    ASSERT_TRUE(boot);

    engine.scenes().LoadScene("Game");
    Frames(1);
    EXPECT_FALSE(boot);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    // The persistent scene holding the keeper isn't counted.
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(&keeper.scene(), &engine.scenes().persistentScene());
}

TEST_F(SceneTest, FindsAcrossLoadedScenesByTypeTagAndPath) {
    // Both requests are made before any frame runs, and a single frame completes them in order:
    // Boot replaces what was there, then Game is added to it.
    engine.scenes().LoadScene("Boot");
    engine.scenes().LoadScene("Game", LoadSceneMode::Additive);
    Frames(1);
    GameObject& hidden = engine.CreateGameObject("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    GameObject& child = engine.CreateGameObject("child");
    child.transform().SetParent(&engine.Find("level")->transform());

    // One probe comes from each scene, "boot" and "level".
    EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
    // Passing true also counts inactive objects, which adds the marker on "hidden" to the one on
    // "level".
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(engine.FindWithTag("Ground"), engine.Find("level"));
    EXPECT_EQ(engine.FindWithTag("Hole"), nullptr);
    EXPECT_EQ(engine.Find("level/child"), &child);
    EXPECT_EQ(engine.Find("hidden"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
    CapturingLogSink log;
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded: no such scene"));
}

TEST_F(SceneTest, LayersHaveThirtyTwoNamedSlots) {
    CapturingLogSink log;
    LayerTable& layers = engine.layers();
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_TRUE(layers.SetLayerName(8, "Ground"));
    EXPECT_TRUE(layers.SetLayerName(9, "Environment"));
    EXPECT_FALSE(layers.SetLayerName(32, "Nope"));
    EXPECT_EQ(layers.NameToLayer("Ground"), 8);
    EXPECT_EQ(layers.LayerToName(9), "Environment");
    // Slots 8 and 9 give 256 + 512 = 768, and the unknown name adds no bit.
    EXPECT_EQ(layers.GetMask({"Ground", "Environment", "Missing"}), (1u << 8) | (1u << 9));
    GameObject& object = engine.CreateGameObject("o");
    // Valid layers run from 0 to 31, so the object keeps its layer 0.
    object.SetLayer(40);
    EXPECT_EQ(object.layer(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace brickfall::testing
