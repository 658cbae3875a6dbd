/*
 * Draws the template levels example offscreen and reads pixels back, to check what is on screen
 * while one level replaces another. The fixture boots the example scene, finds its loader and
 * records the loader's notices. The test then asks for levels, runs frames until a notice is heard
 * and samples one ground pixel of the last frame drawn. The old level's colour must stay after the
 * new level is instantiated, and give way once the new one is heard loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Bitmap.h"
#include "engine/ui/UiModule.h"
#include "framework/ServiceLocator.h"
#include "framework/levels/PrefabLevelLoaderSystem.h"
#include "tests/framework/ExampleScenes.h"
#include "tests/framework/levels/LevelNotices.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{180, 320};
// Has to lie inside kSize and where both levels show their ground colour, since this one pixel
// tells them apart.
constexpr glm::ivec2 kGround{10, 300};
// The grounds of the example's first two levels.
constexpr glm::vec3 kLevelOne{0.8f, 0.2f, 0.15f};
constexpr glm::vec3 kLevelTwo{0.2f, 0.65f, 0.25f};

// Alpha is dropped, and each channel may be off by less than 0.06, about 15 steps of 255: a red of
// 0.8 passes from 189 to 219. The two grounds differ by 0.6 in red, so no pixel passes for both.
bool Near(glm::u8vec4 pixel, glm::vec3 expected) {
    return glm::all(
        glm::lessThan(glm::abs(glm::vec3(pixel) / 255.0f - expected), glm::vec3(0.06f)));
}

// The template levels example drawn offscreen, so its screen capture holds a real picture.
class PrefabLevelsRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        engine().AddModule(std::make_unique<UiModule>());
        OpenExampleAssets(engine());
        BootExampleScene(engine(), "examples/prefab_levels/scenes/prefab_levels");
        loader = ServiceLocator::GetSystem<levels::PrefabLevelLoaderSystem>(engine());
        ASSERT_NE(loader, nullptr);
        notices.emplace(engine(), *loader);
    }

    Engine& engine() { return *offscreen.engine; }
    Bitmap Frame() {
        engine().RunFrame();
        return offscreen.renderer->ReadPixels();
    }

    OffscreenEngine offscreen{kSize};
    levels::PrefabLevelLoaderSystem* loader = nullptr;
    std::optional<LevelNotices> notices;
};

TEST_F(PrefabLevelsRender, TheCapturedPictureHidesTheSwapUntilTheNewLevelIsInPlace) {
    // Level 2 is asked for inside the frame in which level 1 is heard loaded, as game code
    // would, or by a driver between two frames.
    bool askFromTheListener = false;
    loader->OnLevelLoaded().AddListener([&] {
        if (askFromTheListener) {
            // Cleared before asking, because level 2 calls this listener too once it is loaded and
            // would be asked for again.
            askFromTheListener = false;
            loader->Load(1);
        }
    });
    for (const bool betweenFrames : {false, true}) {
        SCOPED_TRACE(betweenFrames ? "between frames" : "inside a frame");
        askFromTheListener = !betweenFrames;
        notices->lines.clear();
        loader->Load(0);
        Bitmap picture;
        // The cap of 60 frames turns a notice that never comes into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 60 && !notices->Heard("loaded"); ++frame) {
            picture = Frame();
        }
        ASSERT_TRUE(notices->Heard("loaded"));
        EXPECT_TRUE(Near(picture.At(kGround.x, kGround.y), kLevelOne));
        if (betweenFrames) {
            loader->Load(1);
        }

        // Drops level 1's notices, so that the waits below end on those of level 2.
        notices->lines.clear();
        for (int frame = 0; frame < 60 && !notices->Heard("instantiated"); ++frame) {
            picture = Frame();
        }
        OffscreenEngine::SavePicture(
            picture, betweenFrames ? "prefab_levels_swap_between_frames" : "prefab_levels_swap");
        EXPECT_EQ(loader->CurrentLevel()->gameObject().name(), "Level_2");
        EXPECT_TRUE(Near(picture.At(kGround.x, kGround.y), kLevelOne))
            << "level 2 is in place, but the screen still shows level 1";

        for (int frame = 0; frame < 60 && !notices->Heard("loaded"); ++frame) {
            picture = Frame();
        }
        ASSERT_TRUE(notices->Heard("loaded"));
        EXPECT_TRUE(Near(picture.At(kGround.x, kGround.y), kLevelTwo));
    }
}

}  // namespace
}  // namespace brickfall::testing
