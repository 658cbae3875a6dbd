#include <cstddef>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "app/ContentPreload.h"
#include "app/GameAssets.h"
#include "app/HeadlessRig.h"
#include "app/Launcher.h"
#include "data/sound/SoundSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelController.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// The shipped game booted headless as a launch boots it, up to its first laid level.
class ContentPreloadTest : public ::testing::Test {
protected:
    ContentPreloadTest() {
        engine.randomSources().Seed(1);
        PlatformServices::Install(engine, data.path());
        TamselkitSdk::Install(engine);
        Audio::Install(engine, false);
        GameAssets::Install(engine, GameAssets::DefaultFolder().value());
        HeadlessRig::Install(engine);
        engine.scenes().LoadScene(GameAssets::kBootstrapScene);
        HeadlessDriver(engine).RunUntil([&] { return Launcher::HasLaidALevel(engine); }, 600);
    }

    // Every object there is, the pooled ones and the templates' included, once the frame
    // has ended and taken away what was destroyed in it.
    std::size_t Objects() {
        HeadlessDriver(engine).RunFrames(1);
        return engine.FindObjectsOfType<Transform>(true).size();
    }

    CapturingLogSink log;
    TemporaryFolder data;
    Engine engine;
};

TEST_F(ContentPreloadTest, AfterLoadingLayingEveryLevelAgainMakesNoNewObject) {
    ASSERT_NE(engine.FindObjectOfType<GameManager>(), nullptr) << "the game did not boot";
    const std::size_t booted = Objects();
    const ContentPreload::Loaded loaded = ContentPreload::LoadAll(engine);
    EXPECT_EQ(loaded.levels, 42);
    const std::size_t preloaded = Objects();
    EXPECT_GT(preloaded, booted) << "the pools took nothing from the levels laid";
    EXPECT_EQ(ContentPreload::LayEveryLevel(engine), 42);
    EXPECT_EQ(Objects(), preloaded) << "a level took instances the loading had not made";
}

// A body that was enabled but never built still holds the empty shape it was made with; the
// level in play is left out, its buildings wake in the race.
TEST_F(ContentPreloadTest, LoadingBuildsThePhysicsOfEveryPooledBody) {
    const LevelController* inPlay = engine.FindObjectOfType<LevelController>();
    ASSERT_NE(inPlay, nullptr);
    ContentPreload::LayEveryLevel(engine);
    int built = 0;
    for (const Rigidbody* body : engine.FindObjectsOfType<Rigidbody>(true)) {
        const btRigidBody* native = body->native();
        if (!native || body->transform().IsChildOf(inPlay->transform())) {
            continue;
        }
        EXPECT_NE(native->getCollisionShape()->getShapeType(), EMPTY_SHAPE_PROXYTYPE)
            << body->gameObject().name() << " in " << body->transform().root().gameObject().name()
            << " goes back to its pool unbuilt";
        ++built;
    }
    EXPECT_GT(built, 1000);
}

TEST_F(ContentPreloadTest, LoadingDecodesEveryZonesMusicBeforeItsFirstRace) {
    const SoundSystem* sounds = SoundSystem::Of(engine);
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->SettingsBase(), nullptr);
    EXPECT_EQ(ContentPreload::LoadEveryTrack(engine),
              static_cast<int>(sounds->SettingsBase()->music.size()));
    EXPECT_EQ(sounds->SettingsBase()->music.size(), 7u);
}

TEST_F(ContentPreloadTest, LoadingLeavesTheDrawOfTheGeneratedTracksAsItWas) {
    Random untouched = engine.random();
    ContentPreload::LayEveryLevel(engine);
    EXPECT_EQ(engine.random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

}  // namespace
}  // namespace brickfall::testing
