// The settings screen over the main menu, the menu's privacy button and the click every
// button press makes, on the shipped screens.
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/player/PlayerOptions.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "game/flow/GameplayState.h"
#include "game/flow/MainMenuState.h"
#include "presentation/screens/SettingsScreenController.h"
#include "sdk/AdPlaceholder.h"
#include "sdk/TamselkitSdk.h"
#include "tests/presentation/ShippedGame.h"
#include "tests/support/EventLogLines.h"

namespace brickfall::testing {
namespace {

constexpr PlayerOption kOptions[] = {PlayerOption::Sound, PlayerOption::Music,
                                     PlayerOption::Haptics, PlayerOption::ScreenShake};

class SettingsScreenTest : public ShippedGame {
protected:
    SettingsScreenController& settings() const { return *menu().settingsScreen(); }
    OptionSwitch& Switch(PlayerOption option) const {
        OptionSwitch* found = settings().SwitchFor(option);
        EXPECT_NE(found, nullptr) << EnumName(option);
        return *found;
    }
    // The game quits and starts again on the same data folder.
    bool Restart() {
        headless.reset();
        engine = nullptr;
        return Boot(4);
    }
    // Lines of the event log from that service making that call.
    std::vector<nlohmann::json> Calls(const char* service, const char* call) const {
        std::vector<nlohmann::json> found = EventLogLines(data.path());
        std::erase_if(found, [&](const nlohmann::json& line) {
            return line.value("service", "") != service || line.value("call", "") != call;
        });
        return found;
    }
    std::size_t Clicks() const {
        const std::vector<nlohmann::json> plays = Calls("audio", "Play");
        return static_cast<std::size_t>(std::ranges::count_if(
            plays, [](const auto& play) { return play.value("sound", "") == "ui_click"; }));
    }
    // Whether anything the mixer holds is heard over the next `seconds`.
    bool Audible(float seconds) const {
        std::vector<float> out(2 * static_cast<std::size_t>(seconds * SoundClip::kSampleRate));
        Audio::Of(*engine).mixer().Render(out);
        return std::ranges::any_of(out, [](float sample) { return sample != 0.0f; });
    }
};

TEST_F(SettingsScreenTest, OpensOverTheMenuAndNoPressOnItStartsTheRace) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    ASSERT_NE(menu().settingsScreen(), nullptr);
    EXPECT_FALSE(settings().isOpen());
    Tap(*menu().settingsButton());
    ASSERT_TRUE(settings().isOpen());
    // The corners, the menu's own buttons beneath, the panel's title: all the screen's.
    for (const Button* beneath : {menu().privacyButton(), menu().boosterButton()}) {
        const glm::vec2 at = beneath->GetComponent<Graphic>()->ScreenRect().center();
        script->Tap(script->framesFed(), at);
        Frames(2);
    }
    for (const glm::vec2 at : {glm::vec2{5, 5}, glm::vec2{715, 1275}, glm::vec2{360, 980}}) {
        script->Tap(script->framesFed(), at);
        Frames(2);
    }
    Frames(30);
    EXPECT_TRUE(In<MainMenuState>());
    EXPECT_TRUE(settings().isOpen());
    EXPECT_THAT(Calls("tamselkit", "ShowPrivacySettings"), ::testing::IsEmpty());
    EXPECT_EQ(videos->shown, 0);
    // Enter answers the screen on top: it closes the settings and plays nothing.
    Key(Key::Return);
    Frames(30);
    EXPECT_FALSE(settings().isOpen());
    EXPECT_TRUE(In<MainMenuState>());
    Tap(*menu().settingsButton());
    Tap(*settings().closeControl());
    EXPECT_FALSE(settings().isOpen());
    Frames(30);
    EXPECT_TRUE(In<MainMenuState>());
    ASSERT_TRUE(StartRace());
    EXPECT_FALSE(settings().isOpen());
}

TEST_F(SettingsScreenTest, EachSwitchFlipsItsOptionAtOnceAndTheChoiceOutlivesARestart) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    Tap(*menu().settingsButton());
    for (const PlayerOption option : kOptions) {
        EXPECT_TRUE(Switch(option).isOn());
        EXPECT_EQ(Switch(option).stateText()->text(), OptionSwitch::kOnText);
    }
    for (const PlayerOption option : kOptions) {
        Tap(*Switch(option).button());
        EXPECT_FALSE(PlayerOptions::IsOn(*engine, option)) << EnumName(option);
        EXPECT_EQ(Switch(option).stateText()->text(), OptionSwitch::kOffText);
    }
    ASSERT_TRUE(Restart());
    Frames(70);
    Tap(*menu().settingsButton());
    for (const PlayerOption option : kOptions) {
        EXPECT_FALSE(PlayerOptions::IsOn(*engine, option)) << EnumName(option);
        EXPECT_EQ(Switch(option).stateText()->text(), OptionSwitch::kOffText);
    }
    Tap(*Switch(PlayerOption::Haptics).button());
    EXPECT_TRUE(PlayerOptions::IsOn(*engine, PlayerOption::Haptics));
    EXPECT_EQ(PlatformServices::PreferencesOf(*engine).GetInt("option_Haptics", 0), 1);
}

TEST_F(SettingsScreenTest, ThePrivacyButtonOpensThePublishersPrivacyScreenOverTheMenu) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    Tap(*menu().privacyButton());
    EXPECT_EQ(Calls("tamselkit", "ShowPrivacySettings").size(), 1u);
    EXPECT_TRUE(TamselkitSdk::Of(*engine).isShowing());
    Frames(30);
    const auto* placeholder = engine->FindObjectOfType<AdPlaceholder>();
    ASSERT_NE(placeholder, nullptr);
    const Transform* close = placeholder->gameObject().transform().Find("Close");
    ASSERT_NE(close, nullptr);
    // Its close control lies over the menu's tap to play, which must not hear the press.
    Tap(*close->gameObject().GetComponent<Button>());
    Frames(30);
    EXPECT_EQ(Calls("tamselkit", "PrivacySettingsClosed").size(), 1u);
    EXPECT_FALSE(TamselkitSdk::Of(*engine).isShowing());
    EXPECT_TRUE(In<MainMenuState>());
}

TEST_F(SettingsScreenTest, EveryButtonPressClicksOnceAndNotAtAllWithTheSoundOff) {
    ASSERT_TRUE(Boot(4));
    Frames(70);
    ASSERT_EQ(Clicks(), 0u);
    Tap(*menu().settingsButton());
    EXPECT_EQ(Clicks(), 1u);
    Tap(*Switch(PlayerOption::Music).button());
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_TRUE(Calls("audio", "Play").back().value("voice", false));
    // A key presses a button too.
    Key(Key::Escape);
    EXPECT_EQ(Clicks(), 3u);
    EXPECT_FALSE(settings().isOpen());
    Tap(*menu().settingsButton());
    Tap(*Switch(PlayerOption::Sound).button());
    ASSERT_EQ(Clicks(), 5u);
    // With the music off too, whatever was played so far dies away; the next click is
    // played but unheard.
    Audible(1.0f);
    Tap(*settings().closeControl());
    EXPECT_EQ(Clicks(), 6u);
    EXPECT_FALSE(Audible(0.1f));
    // A press that is no click (down on a button, up off it) makes no sound.
    const glm::vec2 on = menu().settingsButton()->GetComponent<Graphic>()->ScreenRect().center();
    script->At(script->framesFed(), [on](Input& input) { input.PressPointer(on); });
    script->At(script->framesFed() + 1, [](Input& input) { input.ReleasePointer({360, 640}); });
    Frames(2);
    EXPECT_EQ(Clicks(), 6u);
    EXPECT_FALSE(settings().isOpen());
}

}  // namespace
}  // namespace brickfall::testing
