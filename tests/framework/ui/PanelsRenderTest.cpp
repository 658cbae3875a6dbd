/*
 * Renders the panels example offscreen and checks single pixels of the finished picture. SetUp
 * needs a window and a renderer before it adds the UI module and boots the scene, and then fetches
 * the UISystem that the tests drive. Each test opens panels through that system, runs frames with
 * Draw and compares sampled pixels using Near. The menu comes from the scene itself, while the
 * dialog and the screen capture are started by the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Bitmap.h"
#include "engine/ui/UiModule.h"
#include "framework/ServiceLocator.h"
#include "framework/ui/DialogPanel.h"
#include "framework/ui/UISystem.h"
#include "tests/framework/ExampleScenes.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{360, 640};
// The example's colours, and the menu's blue seen through the blur layer's veil.
constexpr glm::vec3 kMenuBlue{0.2f, 0.45f, 0.8f};
// A mix of 30% menu blue and 70% dark tint, about (0.074, 0.149, 0.282), which is far enough from
// the plain blue for Near to tell them apart.
constexpr glm::vec3 kVeiledBlue = kMenuBlue * 0.3f + glm::vec3(0.02f, 0.02f, 0.06f) * 0.7f;
constexpr glm::vec3 kDialogBox{0.96f, 0.92f, 0.82f};
constexpr glm::vec3 kOkGreen{0.2f, 0.65f, 0.3f};
// Pixels (top-left origin) inside the menu's corner, the dialog's box and its OK button.
constexpr glm::ivec2 kMenuCorner{15, 600};
constexpr glm::ivec2 kBoxSide{55, 320};
constexpr glm::ivec2 kButtonEdge{122, 395};

::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec3 expected) {
    const glm::vec3 actual = glm::vec3(pixel) / 255.0f;
    // Each channel must differ by less than 0.06, about 15 steps of 255. Alpha is dropped by the
    // conversion to vec3 and is not compared.
    if (glm::all(glm::lessThan(glm::abs(actual - expected), glm::vec3(0.06f)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
           << ") is not near (" << expected.r * 255 << ", " << expected.g * 255 << ", "
           << expected.b * 255 << ")";
}

// The panels example drawn offscreen.
class PanelsRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the
        // renderer and ui without checking them again.
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        engine().AddModule(std::make_unique<UiModule>());
        OpenExampleAssets(engine());
        BootExampleScene(engine(), "examples/panels/scenes/panels");
        ui = ServiceLocator::GetSystem<UISystem>(engine());
        ASSERT_NE(ui, nullptr);
    }

    Engine& engine() { return *offscreen.engine; }

    Bitmap Draw(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            engine().RunFrame();
        }
        return offscreen.renderer->ReadPixels();
    }

    OffscreenEngine offscreen{kSize};
    UISystem* ui = nullptr;
};

TEST_F(PanelsRender, TheDialogDrawsOverTheBlurredMenu) {
    EXPECT_TRUE(Near(Draw(2).At(kMenuCorner.x, kMenuCorner.y), kMenuBlue));
    ui->Open<DialogPanel>();
    const Bitmap picture = Draw(2);
    OffscreenEngine::SavePicture(picture, "panels_dialog");
    EXPECT_TRUE(Near(picture.At(kMenuCorner.x, kMenuCorner.y), kVeiledBlue));
    EXPECT_TRUE(Near(picture.At(kBoxSide.x, kBoxSide.y), kDialogBox));
    EXPECT_TRUE(Near(picture.At(kButtonEdge.x, kButtonEdge.y), kOkGreen));
}

TEST_F(PanelsRender, TheCaptureKeepsThePictureFrozenUntilItHasFadedAway) {
    Draw();  // the menu opens itself when first enabled
    ui->Open<DialogPanel>();
    Draw(2);
    ui->ShowScreenCapture();
    Draw();
    ASSERT_TRUE(ui->HasScreenCapture());
    // With the dialog closed, its box colour can only come from the capture.
    ui->Close();
    const Bitmap frozen = Draw(2);
    OffscreenEngine::SavePicture(frozen, "panels_frozen");
    EXPECT_TRUE(Near(frozen.At(kBoxSide.x, kBoxSide.y), kDialogBox))
        << "the dialog is closed, but its picture stays";
    EXPECT_TRUE(Near(frozen.At(kMenuCorner.x, kMenuCorner.y), kVeiledBlue))
        << "the frozen picture is opaque, veil and all";

    int hidden = 0;
    ui->HideScreenCapture(0.2f, [&] { ++hidden; });
    // Six frames must leave the 0.2 second fade unfinished. The red channel goes from the dialog's
    // 0.96 to the menu's 0.2, and the margins of 0.1 accept anything between 0.3 and 0.86. The
    // eight frames after that must finish it and run the callback exactly once.
    const Bitmap halfway = Draw(6);
    const glm::vec3 half = glm::vec3(halfway.At(kBoxSide.x, kBoxSide.y)) / 255.0f;
    EXPECT_LT(half.r, kDialogBox.r - 0.1f) << "fading towards the live menu";
    EXPECT_GT(half.r, kMenuBlue.r + 0.1f);
    const Bitmap live = Draw(8);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ui->HasScreenCapture());
    EXPECT_TRUE(Near(live.At(kBoxSide.x, kBoxSide.y), kMenuBlue));
}

}  // namespace
}  // namespace brickfall::testing
