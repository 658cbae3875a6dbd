// The stand-in's placeholders as a player sees them, drawn offscreen: the pictures are saved
// in the working folder for a person to look at, and a few pixels are checked.
#include <gtest/gtest.h>

#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiModule.h"
#include "sdk/TamselkitSdk.h"
#include "tests/support/OffscreenEngine.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// Window size in pixels. At and the scripted tap scale their fractions by it, so both follow a
// change here.
constexpr glm::ivec2 kSize{360, 640};

::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec3 expected) {
    // Channels go from 0..255 to 0..1 and alpha is dropped. Red, green and blue must each be
    // within 0.08, about 20 of 255 steps.
    const glm::vec3 actual = glm::vec3(pixel) / 255.0f;
    if (glm::all(glm::lessThan(glm::abs(actual - expected), glm::vec3(0.08f)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
}

class PlaceholderPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // The window comes first: without one there is no engine, and InstallRenderer dereferences
        // it. A failed assertion here also keeps the test body from running.
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        engine().AddModule(std::make_unique<UiModule>());
        PlatformServices::Install(engine(), folder.path());
        sdk = &TamselkitSdk::Install(engine());
    }
    Engine& engine() { return *offscreen.engine; }
    // The pixel at fractions of the screen, from its bottom-left corner.
    static glm::u8vec4 At(const Bitmap& picture, glm::vec2 fraction) {
        // Bitmap rows count from the top, so y is flipped: 0.98 of 640 is 627, which becomes row
        // 12. Fractions must stay below 1, since 1 would land outside the picture.
        return picture.At(static_cast<int>(fraction.x * kSize.x),
                          kSize.y - 1 - static_cast<int>(fraction.y * kSize.y));
    }
    Bitmap Picture(const char* name) {
        // What the test just opened is drawn only by running a frame, so this precedes the read.
        engine().RunFrame();
        Bitmap picture = offscreen.renderer->ReadPixels();
        OffscreenEngine::SavePicture(picture, name);
        return picture;
    }

    // Declared before the engine, so the folder is destroyed after the services that were given
    // its path.
    TemporaryFolder folder;
    OffscreenEngine offscreen{kSize};
    TamselkitSdk* sdk = nullptr;
};

TEST_F(PlaceholderPicture, TheRewardedVideoCoversTheScreenAndItsCloseControlEndsItEarly) {
    // Starts as true, so the check below passes only if the handler really reported false.
    bool heard = true;
    sdk->ShowRewardedVideo([&](bool success) { heard = success; });
    const Bitmap picture = Picture("placeholder_rewarded_video");
    EXPECT_TRUE(Near(At(picture, {0.02f, 0.98f}), {0.08f, 0.09f, 0.14f})) << "the backdrop";
    EXPECT_TRUE(Near(At(picture, {0.1f, 0.35f}), {0.22f, 0.36f, 0.62f})) << "the video's screen";
    EXPECT_TRUE(Near(At(picture, {0.32f, 0.18f}), {0.95f, 0.95f, 0.95f})) << "the close control";
    // The tap lands at (180, 115), the same height as the control's checked pixel.
    offscreen.script->Tap(offscreen.script->framesFed(), {0.5f * kSize.x, 0.18f * kSize.y});
    for (int frame = 0; frame < 4; ++frame) {
        engine().RunFrame();
    }
    EXPECT_FALSE(heard) << "closed before the countdown ended";
    EXPECT_FALSE(sdk->isShowing());
}

TEST_F(PlaceholderPicture, TheBannerIsAStripAlongTheBottomAndThePrivacyScreenHasItsOwnPage) {
    sdk->ShowBanner();
    const Bitmap banner = Picture("placeholder_banner");
    EXPECT_TRUE(Near(At(banner, {0.05f, 0.02f}), {0.98f, 0.78f, 0.2f}));
    // The same column higher up must lack the strip's colour, which bounds the banner's height.
    EXPECT_FALSE(Near(At(banner, {0.05f, 0.2f}), {0.98f, 0.78f, 0.2f}));
    sdk->ShowPrivacySettings();
    sdk->ShowInterstitial();  // not over the privacy screen
    const Bitmap privacy = Picture("placeholder_privacy_settings");
    EXPECT_TRUE(Near(At(privacy, {0.1f, 0.35f}), {0.22f, 0.36f, 0.62f}));
}

}  // namespace
}  // namespace brickfall::testing
