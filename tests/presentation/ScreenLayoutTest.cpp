/*
 * Checks the geometry of the screens at several sizes, portrait and landscape. One test switches
 * on all parts of each screen and measures their rectangles against the screen and against each
 * other. The other leaves the menu as a player finds it, with the banner up, and asks the
 * autopilot for a spot to press on each button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "presentation/screens/SettingsScreenController.h"
#include "sdk/TamselkitSdk.h"
#include "tests/presentation/ShippedGame.h"

namespace brickfall::testing {
namespace {

// Activating a parent doesn't activate children that are switched off themselves, so the whole
// tree is walked.
void ShowAll(GameObject& object) {
    object.SetActive(true);
    for (Transform* child : object.transform().children()) {
        ShowAll(child->gameObject());
    }
}

// The comparisons are strict, so rectangles that merely touch don't overlap: with x from 0 to 10
// and from 10 to 20, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ScreenLayoutTest : public ShippedGame, public ::testing::WithParamInterface<glm::ivec2> {};

// Every part of every screen shown at once: nothing leaves the screen, and no two buttons a
// player could press share a spot (the menu's whole-screen tap to play lies under the rest).
TEST_P(ScreenLayoutTest, NothingLeavesTheScreenAndNoTwoButtonsOverlap) {
    const glm::ivec2 size = GetParam();
    ASSERT_TRUE(Boot(4, size));
    std::vector<GameObject*> screens;
    std::vector<std::string> names;
    for (Canvas* canvas : engine->FindObjectsOfType<Canvas>(true)) {
        // Takes canvases directly under Game; one nested deeper belongs to a screen and would
        // otherwise be listed as a screen of its own.
        if (canvas->gameObject().transform().parent() == &engine->Find("Game")->transform()) {
            screens.push_back(&canvas->gameObject());
            names.push_back(canvas->gameObject().name());
        }
    }
    // Without this check, a search that found no screens would let the loops below pass with
    // nothing measured.
    EXPECT_THAT(names, ::testing::IsSupersetOf({"MainMenuScreen", "SettingsScreen", "EndScreen",
                                                "ErrorPopup", "GameplayHUD"}));
    for (GameObject* screen : screens) {
        ShowAll(*screen);
    }
    Frames(2);
    // Half a pixel of slack on each side absorbs rounding: at 360x640 the limits are -0.5 to 360.5
    // and -0.5 to 640.5.
    const Rect bounds{{-0.5f, -0.5f}, glm::vec2(size) + 0.5f};
    for (GameObject* screen : screens) {
        std::vector<const Button*> buttons;
        for (const Graphic* graphic : screen->GetComponentsInChildren<Graphic>()) {
            const Rect rect = graphic->ScreenRect();
            EXPECT_TRUE(bounds.Contains(rect.min) && bounds.Contains(rect.max))
                << graphic->DebugName() << " at " << size.x << "x" << size.y << ": (" << rect.min.x
                << ", " << rect.min.y << ") to (" << rect.max.x << ", " << rect.max.y << ")";
            const Button* button = graphic->GetComponent<Button>();
            // A graphic that is no raycast target can't take a press, and one exactly as large as
            // the screen is meant to lie beneath the others.
            if (button && graphic->raycastTarget() && rect.size() != glm::vec2(size)) {
                buttons.push_back(button);
            }
        }
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            // Starting at a + 1 compares each pair once and no button with itself. The list is
            // made anew for each screen, so buttons of different screens may share a spot.
            for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                EXPECT_FALSE(Overlap(buttons[a]->GetComponent<Graphic>()->ScreenRect(),
                                     buttons[b]->GetComponent<Graphic>()->ScreenRect()))
                    << buttons[a]->DebugName() << " and " << buttons[b]->DebugName() << " at "
                    << size.x << "x" << size.y;
            }
        }
    }
}

// From level 4 the publisher's banner covers the bottom of the screen: every button of the
// menu and of its settings screen still has a spot a finger can press.
TEST_P(ScreenLayoutTest, TheMenuAndItsSettingsStayPressableAboveTheBanner) {
    const glm::vec2 size = GetParam();
    ASSERT_TRUE(Boot(4, GetParam()));
    Frames(70);
    // With no banner in the way the test would prove nothing, so its presence is a precondition.
    ASSERT_TRUE(TamselkitSdk::Of(*engine).isBannerShown());
    // The assertion inside leaves only the lambda, so after a null button the remaining ones are
    // still checked. ShippedGame::Tap picks its spot with the same OpenSpotOf.
    const auto reachable = [&](const Button* button) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Autopilot::OpenSpotOf(*button, *engine))
            << button->DebugName() << " at " << size.x << "x" << size.y;
    };
    // These come before the settings are opened, because that screen then takes the presses over
    // the menu.
    for (const Button* button : {menu().tapToPlayButton(), menu().boosterButton(),
                                 menu().privacyButton(), menu().settingsButton()}) {
        reachable(button);
    }
    SettingsScreenController& settings = *menu().settingsScreen();
    settings.Open();
    Frames(1);
    for (const PlayerOption option : {PlayerOption::Sound, PlayerOption::Music,
                                      PlayerOption::Haptics, PlayerOption::ScreenShake}) {
        const OptionSwitch* shown = settings.SwitchFor(option);
        ASSERT_NE(shown, nullptr) << EnumName(option);
        reachable(shown->button());
    }
    reachable(settings.closeControl());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest,
                         ::testing::Values(glm::ivec2(360, 640), glm::ivec2(720, 1280),
                                           glm::ivec2(1440, 3200), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                             // Builds names such as 360x640, since test names may hold only
                             // letters, digits and underscores.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace brickfall::testing
