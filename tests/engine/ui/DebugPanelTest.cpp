#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/UiModule.h"
#include "tests/support/OffscreenEngine.h"

namespace brickfall::testing {
namespace {

constexpr glm::ivec2 kSize{360, 640};

// Pixels of `after` that differ from `before` inside the rectangle (screen pixels, origin
// bottom-left).
int ChangedPixels(const Bitmap& before, const Bitmap& after, const Rect& area) {
    int changed = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            const int row = kSize.y - 1 - y;
            changed += before.At(x, row) != after.At(x, row) ? 1 : 0;
        }
    }
    return changed;
}

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen.window);
        ASSERT_TRUE(offscreen.InstallRenderer());
        offscreen.engine->AddModule(std::make_unique<UiModule>());
        panel = &DebugPanel::Install(*offscreen.engine);
        auto options = std::make_shared<DebugOptionSet>();
        options
            ->AddBool("Base Settings", "Force60Fps",
                      {[&] { return force60; }, [&](bool on) { force60 = on; }})
            .AddInt("Player Data", "SetLevel",
                    {[&] { return level; }, [&](int value) { level = value; }})
            .AddFloat("Player Data", "Volume", {[] { return 0.5f; }, [](float) {}, 0.0f, 1.0f})
            .AddEnum("Player Data", "Cohort", {{"A", "B"}, [] { return 0; }, [](int) {}})
            .AddAction("Player Data", "Reset", [&] { ++resets; });
        panel->SetOptions(options);
    }

    Bitmap Draw() {
        offscreen.engine->RunFrame();
        return offscreen.renderer->ReadPixels();
    }

    OffscreenEngine offscreen{kSize};
    DebugPanel* panel = nullptr;
    bool force60 = false;
    int level = 3;
    int resets = 0;
};

TEST_F(DebugPanelTest, AKeyOpensItOverTheFrameAndAnotherClosesIt) {
    offscreen.script->KeyPress(1, Key::F1).KeyPress(4, Key::Backquote);
    const Bitmap closed = Draw();
    EXPECT_FALSE(panel->ControlRect("Reset"));
    // A new window measures itself in its first frame and shows from the second.
    Draw();
    const Bitmap open = Draw();
    ASSERT_TRUE(panel->isOpen());
    for (const char* option : {"Force60Fps", "SetLevel", "Volume", "Cohort", "Reset"}) {
        const std::optional<Rect> control = panel->ControlRect(option);
        ASSERT_TRUE(control) << option;
        EXPECT_GT(ChangedPixels(closed, open, *control), 20) << option;
    }
    Draw();
    const Bitmap closedAgain = Draw();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(ChangedPixels(closed, closedAgain, Rect{{0, 0}, glm::vec2(kSize)}), 0);
}

TEST_F(DebugPanelTest, ThePointerRunsAnActionAndTogglesABool) {
    panel->SetOpen(true);
    Draw();
    const glm::vec2 reset = panel->ControlRect("Reset")->center();
    const glm::vec2 force = panel->ControlRect("Force60Fps")->min + glm::vec2(6.0f);
    offscreen.script->At(1, [&](Input& input) { input.MovePointer(reset); })
        .Tap(2, reset)
        .At(5, [&](Input& input) { input.MovePointer(force); })
        .Tap(6, force);
    for (int frame = 0; frame < 9; ++frame) {
        Draw();
        if (frame == 2) {
            EXPECT_TRUE(panel->TakesPointerAt(reset));
            EXPECT_TRUE(UiModule::IsPointerOverUI(*offscreen.engine));
        }
    }
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(force60);
    EXPECT_EQ(level, 3);
}

// A quick touch: the finger is down and up again between two frames, and the toolkit, which
// only sees whether the button is down, still has to hear the click.
TEST_F(DebugPanelTest, APressAndReleaseInOneFrameStillClicks) {
    panel->SetOpen(true);
    Draw();
    const glm::vec2 reset = panel->ControlRect("Reset")->center();
    // No hover first: a finger lands on the control.
    offscreen.script->At(offscreen.script->framesFed(), [&](Input& input) {
        input.PressPointer(reset);
        input.ReleasePointer(reset);
    });
    for (int frame = 0; frame < 4; ++frame) {
        Draw();
    }
    EXPECT_EQ(resets, 1);
    // Once up, the panel holds nothing: a press elsewhere is the game's.
    EXPECT_FALSE(panel->TakesPointerAt({kSize.x - 2.0f, 2.0f}));
    EXPECT_TRUE(panel->TakesPointerAt(reset));
    panel->SetOpen(false);
    EXPECT_FALSE(panel->TakesPointerAt(reset));
}

}  // namespace
}  // namespace brickfall::testing
