// A press that lands on the UI belongs to the UI: it never starts the player's aim, whether
// it falls on a screen button, on a screen that covers the game, or on the debug panel.
#include <string>

#include <gtest/gtest.h>

#include "characters/OldPlayerController.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"
#include "presentation/debug/DebugOptions.h"
#include "presentation/screens/SettingsScreenController.h"
#include "tests/presentation/ShippedGame.h"

namespace brickfall::testing {
namespace {

// Where a press lands, and what lies there.
enum class Spot {
    OpenTrack,
    RetryButton,
    SettingsScreen,
    DebugPanelOverRetry,
    DebugPanelOverTrack
};

struct PressCase {
    const char* name;
    Spot spot;
    bool aims;
};

class PointerThroughUiTest : public ShippedGame, public ::testing::WithParamInterface<PressCase> {
protected:
    static constexpr glm::vec2 kOpenTrack{180.0f, 250.0f};

    // A rolling race with the debug panel installed as the launcher does; drawn only where
    // the panel is used (it draws, and so takes the pointer, only with OpenGL).
    void SetUp() override {
        ASSERT_TRUE(Boot(4, {360, 640}, UsesPanel(GetParam().spot)));
        panel = &DebugPanel::Install(*engine);
        DebugOptions::ShowOnDebugPanel(*engine);
        ASSERT_TRUE(StartRace());
        Frames(120);
    }
    static bool UsesPanel(Spot spot) {
        return spot == Spot::DebugPanelOverRetry || spot == Spot::DebugPanelOverTrack;
    }
    OldPlayerController& player() const { return *engine->FindObjectOfType<OldPlayerController>(); }
    glm::vec2 retry() const {
        return hud().raceRetryButton()->GetComponent<Graphic>()->ScreenRect().center();
    }
    // Shows what lies under the spot and says where it is.
    glm::vec2 Ready(Spot spot) {
        switch (spot) {
            case Spot::OpenTrack:
                return kOpenTrack;
            case Spot::RetryButton:
                return retry();
            case Spot::SettingsScreen:
                menu().settingsScreen()->Open();
                Frames(2);
                return kOpenTrack;
            case Spot::DebugPanelOverRetry:
                panel->SetOpen(true);
                Frames(3);
                EXPECT_TRUE(panel->TakesPointerAt(retry())) << "the panel no longer covers retry";
                return retry();
            case Spot::DebugPanelOverTrack: {
                panel->SetOpen(true);
                Frames(3);
                const glm::vec2 field = panel->ControlRect("SetLevel")->center();
                EXPECT_EQ(UiModule::Raycast(*engine, field), nullptr) << "no track under the panel";
                return field;
            }
        }
        return kOpenTrack;
    }
    // Presses there and keeps holding, as a finger that wants to aim would.
    bool AimsWhenHeldAt(glm::vec2 at) {
        script->At(script->framesFed(), [at](Input& input) {
            input.MovePointer(at);
            input.PressPointer(at);
        });
        Frames(3);
        return player().preparingJump();
    }

    DebugPanel* panel = nullptr;
};

TEST_P(PointerThroughUiTest, OnlyAPressOnTheOpenTrackAims) {
    ASSERT_TRUE(player().IsRolling());
    const glm::vec2 at = Ready(GetParam().spot);
    EXPECT_EQ(AimsWhenHeldAt(at), GetParam().aims);
    EXPECT_EQ(UiModule::IsPointerOverUI(*engine), !GetParam().aims);
    if (panel->isOpen()) {
        EXPECT_FALSE(hud().raceRetryButton()->pressed()) << "the press went through the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, PointerThroughUiTest,
    ::testing::Values(PressCase{"OpenTrack", Spot::OpenTrack, true},
                      PressCase{"RetryButton", Spot::RetryButton, false},
                      PressCase{"SettingsScreen", Spot::SettingsScreen, false},
                      PressCase{"DebugPanelOverRetry", Spot::DebugPanelOverRetry, false},
                      PressCase{"DebugPanelOverTrack", Spot::DebugPanelOverTrack, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brickfall::testing
