#include <gtest/gtest.h>

#include <string>

#include "characters/BotController.h"
#include "presentation/screens/SettingsScreenController.h"
#include "tests/presentation/ShippedGame.h"

namespace brickfall::testing {
namespace {

class ScreensRenderTest : public ShippedGame, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void Shot(const std::string& what) {
        Picture("screens_" + what + "_" + std::to_string(GetParam().x) + "x" +
                std::to_string(GetParam().y));
    }
};

// Draws the menu, its settings, a race with bots, a bot's icon pinned at the screen's edge, the
// crash menu and both end panels, and saves each picture for a person to look at.
TEST_P(ScreensRenderTest, DrawsEveryScreenAPlayerMeets) {
    ASSERT_TRUE(Boot(4, GetParam(), true));
    Frames(40);
    Shot("menu");
    Tap(*menu().settingsButton());
    Shot("settings");
    Tap(*menu().settingsScreen()->closeControl());
    ASSERT_TRUE(StartRace());
    Frames(100);
    Shot("race");
    // A bot far off to the side of the view: its icon waits at the edge.
    BotController* bot = manager().bots().front().Get();
    ASSERT_NE(bot, nullptr);
    bot->transform().SetPosition(bot->transform().position() + glm::vec3(-40.0f, 0.0f, 10.0f));
    Frames(1);
    Shot("indicator");
    ASSERT_TRUE(FramesUntil([this] { return hud().isCrashMenuOpen(); }, 3000));
    Frames(90);
    Shot("crash");
    hud().ShowRespawnMenu(false);
    hud().gameObject().SetActive(false);
    endScreen().Show(1);
    Shot("win");
    endScreen().Hide();
    endScreen().Show(5);
    Shot("lose");
    endScreen().Hide();
    popup().ShowPopup();
    Shot("popup");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensRenderTest,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(360, 640),
                                           glm::ivec2(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace brickfall::testing
