/*
 * Checks the race display and what surrounds it in the booted game, from progress markers to bot
 * icons and the finish banner. The shared fixture boots level 2, opens the display and gives it
 * three bots, so a test can feed it values without running a race. Tests call the display
 * directly, run frames where an effect takes time, and search the object tree for what is shown.
 * The retry delay test boots a level per case, and the edge pinning test calls a static function
 * without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/flow/GameplayState.h"
#include "presentation/hud/MeshNumberFormatter.h"
#include "presentation/hud/SegmentDigitMeshes.h"
#include "presentation/indicators/ArrowIndicator.h"
#include "presentation/ui/UiShape.h"
#include "presentation/ui/UiTrail.h"
#include "tests/presentation/ShippedGame.h"

namespace brickfall::testing {
namespace {

class HudTest : public ShippedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot(2));
        hud().gameObject().SetActive(true);
        // Three bots and the player make four markers. The bots take 0 to 2 in the order of their
        // progress values, and the player comes last at 3.
        hud().SetAmountOfBots(3);
    }
    // The crown is worn by being a child of a marker's icon, so its parent tells who leads.
    const Transform* CrownParent() const { return hud().crown()->transform().parent(); }
    const Transform* IconOf(int marker) const {
        return &hud().playerSliderMeshes()[static_cast<std::size_t>(marker)]->transform();
    }
};

TEST_F(HudTest, MarkersFollowProgressAndTheCrownGoesToTheLeader) {
    ASSERT_EQ(hud().playerSliders().size(), 4u);
    // Before any update the crown sits nowhere, so even a leader at 0 gets it.
    hud().UpdateProgressSliders(0.0f, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(hud().crownIndex(), 0);
    EXPECT_EQ(CrownParent(), IconOf(0));
    // Bots 1 and 2 both stand at 0.6, and the lower index takes the crown.
    hud().UpdateProgressSliders(0.1f, {0.3f, 0.6f, 0.6f});
    EXPECT_EQ(hud().crownIndex(), 1) << "two bots tied at the top: the earlier one";
    hud().UpdateProgressSliders(0.6f, {0.3f, 0.6f, 0.2f});
    EXPECT_EQ(hud().crownIndex(), 1) << "the player tied with the best bot: the bot";
    // The player's 0.9 now beats the best bot's 0.6, so the crown moves to marker 3.
    hud().UpdateProgressSliders(0.9f, {0.3f, 0.6f, 0.2f});
    EXPECT_EQ(hud().crownIndex(), 3);
    EXPECT_EQ(CrownParent(), IconOf(3));
    // Each icon stands at its racer's share of the bar.
    const Rect bar = hud().playerSliders()[0]->GetComponent<RectTransform>()->ScreenRect();
    for (int marker = 0; marker < 4; ++marker) {
        const float value = hud().playerSliders()[static_cast<std::size_t>(marker)]->value();
        const Rect icon =
            hud().playerSliderMeshes()[static_cast<std::size_t>(marker)]->ScreenRect();
        // The icon's centre is the bar's left edge plus value times width, allowing half a pixel.
        EXPECT_NEAR(icon.center().x, bar.min.x + value * bar.size().x, 0.5f) << marker;
    }
}

TEST_F(HudTest, TheBotsMarkersGoWhenTheDisplayCloses) {
    // Puts the crown on bot 0, whose marker is about to go, so that closing the display has to
    // move it first.
    hud().UpdateProgressSliders(0.2f, {0.9f, 0.1f, 0.1f});
    hud().gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(hud().playerSliders().empty());
    EXPECT_EQ(hud().GetComponentsInChildren<Slider>(true).size(), 1u) << "only the player's stays";
    // The crown came home to the player's marker before the bots' markers went.
    const auto* wearer = hud().crown()->GetComponentInParent<Slider>();
    ASSERT_NE(wearer, nullptr);
    EXPECT_EQ(wearer->gameObject().name(), "PlayerSlider");
}

TEST_F(HudTest, ThePlaceShowsItsOrdinal) {
    // Places ending in 11, 12 or 13 take "th" despite their last digit, also past a hundred, while
    // 21 and 101 go back to "st". The last two digits therefore count before the last one.
    const std::vector<std::pair<int, std::string>> table = {
        {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},  {11, "th"}, {12, "th"},
        {13, "th"},  {14, "th"},  {20, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"}, {101, "st"},
        {102, "nd"}, {103, "rd"}, {104, "th"}, {111, "th"}, {112, "th"}, {113, "th"}};
    for (const auto& [place, suffix] : table) {
        hud().UpdatePlayerPosition(place);
        // Fetched again after each update, so the test does not depend on the same displayer being
        // kept.
        const PlayerPositionDisplayer* shown = hud().positionDisplayer();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->position(), place);
        const auto texts = shown->GetComponentsInChildren<Text>(true);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text(), std::to_string(place));
        EXPECT_EQ(texts[1]->text(), suffix) << place;
    }
}

TEST_F(HudTest, TheStarMeterDroppingFlashesAndHalfASecondLaterShowsNoStars) {
    hud().UpdateOnFireText(3);
    const auto stars = hud().gameObject().transform().Find("StarMeter");
    ASSERT_NE(stars, nullptr);
    const auto* meter = stars->gameObject().GetComponent<StarMeterAnimation>();
    EXPECT_EQ(meter->state(), StarMeterAnimation::kFire);
    int lit = 0;
    // Other shapes may sit under the meter, so stars are picked out by the start of their name.
    for (const Graphic* star : stars->gameObject().GetComponentsInChildren<UiShape>()) {
        lit += star->gameObject().name().starts_with("Star_") ? 1 : 0;
    }
    EXPECT_EQ(lit, 3);
    // Going from 3 to 1 is a drop, which starts the crash; one star's worth of count is left, yet
    // the meter ends up showing none.
    hud().UpdateOnFireText(1);
    EXPECT_EQ(meter->state(), StarMeterAnimation::kCrash);
    Frames(33);
    for (const Graphic* star : stars->gameObject().GetComponentsInChildren<UiShape>()) {
        EXPECT_FALSE(star->gameObject().name().starts_with("Star_")) << star->DebugName();
    }
}

TEST_F(HudTest, APowerupShowsItsOwnCheeringAndNoneShowsNothing) {
    // NONE must add no label at all, since the list below may hold only the one for FREEZE.
    hud().ShowCheering(PowerupType::NONE);
    hud().ShowCheering(PowerupType::FREEZE);
    std::vector<std::string> shown;
    for (const auto* label : engine->FindObjectsOfType<CheeringTextConfigurator>()) {
        shown.push_back(label->gameObject().name());
    }
    EXPECT_EQ(shown, std::vector<std::string>{"Cheering_FREEZE"});
}

struct RetryCase {
    int level;
    float delay;
};

// Derives from the booted game directly, because each case needs a level of its own.
class RetryDelayTest : public ShippedGame, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryDelayTest, TheRetryButtonShowsAfterItsDelay) {
    ASSERT_TRUE(Boot(GetParam().level));
    ASSERT_TRUE(StartRace());
    const double opened = engine->time().time();
    const Button* retry = hud().raceRetryButton();
    // The frame limit turns a button that never appears into a failure instead of an endless wait.
    ASSERT_TRUE(FramesUntil([&] { return retry->isActiveAndEnabled(); }, 1200));
    // The display opened with the gameplay state, a few frames before the round started.
    EXPECT_NEAR(engine->time().time() - opened, GetParam().delay, 0.15);
}

// Levels 1 and 3 hold the button back for 10.5 seconds, levels 2 and 4 for 1.5.
INSTANTIATE_TEST_SUITE_P(Levels, RetryDelayTest,
                         ::testing::Values(RetryCase{1, 10.5f}, RetryCase{2, 1.5f},
                                           RetryCase{3, 10.5f}, RetryCase{4, 1.5f}));

TEST(ArrowIndicatorPin, KeepsTheIconInsideTheEdgesAndMirrorsWhatIsBehind) {
    const glm::vec2 screen(720, 1280);
    struct Case {
        // Fractions of the screen in x and y, with depth in z; a negative depth lies behind the
        // camera.
        glm::vec3 viewport;
        glm::vec2 expected;
    };
    // In front of the camera the point is scaled to pixels and held 40 from each edge: x 3.0 gives
    // 2160, cut to 720 - 40 = 680, and y -1.0 is raised to 40.
    const std::vector<Case> table = {
        {{0.5f, 0.5f, 10.0f}, {360, 640}},
        {{3.0f, 0.5f, 10.0f}, {680, 640}},
        {{-2.0f, 0.5f, 10.0f}, {40, 640}},
        {{0.5f, 4.0f, 10.0f}, {360, 1240}},
        {{0.5f, -1.0f, 10.0f}, {360, 40}},
        {{-1.0f, -1.0f, 5.0f}, {40, 40}},
        {{2.0f, 2.0f, 5.0f}, {680, 1240}},
        {{-1.0f, 2.0f, 5.0f}, {40, 1240}},
        {{2.0f, -1.0f, 5.0f}, {680, 40}},
        // Behind: (0.2, 0.5) mirrors to (0.8, 0.5), scaled to (1, 5/8): the right edge.
        {{0.2f, 0.5f, -3.0f}, {680, 800}},
    };
    for (const Case& c : table) {
        const glm::vec2 at = ArrowIndicator::PinnedScreenPoint(c.viewport, screen, 40.0f);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.viewport.x << "," << c.viewport.y;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.viewport.x << "," << c.viewport.y;
    }
}

TEST_F(HudTest, EveryBotCarriesAnIconOnTheOverlayAlsoAfterARebuild) {
    manager().ResetAndLaunchLevel();
    // The bots return some frames after the reset. Without this wait the loop below could run over
    // an empty list and pass without checking anything.
    ASSERT_TRUE(FramesUntil([this] { return !manager().bots().empty(); }));
    Frames(2);
    for (const Ref<BotController>& bot : manager().bots()) {
        const auto* indicator = bot->GetComponent<ArrowIndicator>();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(indicator->instancedObject(), nullptr) << bot->DebugName();
        // The icon hangs under the overlay canvas and not under its bot.
        EXPECT_EQ(indicator->instancedObject()->transform().parent()->gameObject().name(),
                  ArrowIndicator::kCanvasName);
    }
}

TEST_F(HudTest, TheFinishBannerSpellsTheLevelInDigitsAlongItsSpacing) {
    const GameObject* finish = AssetDatabase::Of(*engine)->LoadTemplate("templates/chunks/finish");
    ASSERT_NE(finish, nullptr);
    GameObject& chunk = Instantiator::Instantiate(*finish);
    auto* number = chunk.GetComponentInChildren<MeshNumberFormatter>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->digits().size(), 1u) << "level 2 when it was laid";
    // Replaces the single digit of level 2 with three, set 0.8 apart: offsets 0, 0.8 and 1.6.
    number->Show(120);
    ASSERT_EQ(number->digits().size(), 3u);
    const int expected[] = {1, 2, 0};
    for (std::size_t index = 0; index < 3; ++index) {
        const GameObject* digit = number->digits()[index].Get();
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->GetComponent<MeshFilter>()->mesh(),
                  SegmentDigitMeshes::Digit(expected[index]));
        EXPECT_NEAR(digit->transform().position().x - number->transform().position().x,
                    0.8f * static_cast<float>(index), 1e-4f);
    }
    // Zero is shown as no digits at all, not as a "0".
    number->Show(0);
    EXPECT_TRUE(number->digits().empty());
}

TEST_F(HudTest, DuringARaceOnlyTheRetryButtonTakesAPress) {
    // The fixture opened the display by hand; closing it lets the race start from a closed one.
    hud().gameObject().SetActive(false);
    ASSERT_TRUE(StartRace());
    // The hint and the cheering text are put up on purpose, as both must let a press through.
    hud().ShowTutorialTapAndHoldScreen(false);
    hud().ShowCheering(PowerupType::ROLL);
    Frames(120);
    const Rect retry = hud().raceRetryButton()->GetComponent<Graphic>()->ScreenRect();
    // The middle of the screen, where the hint's hand and its trail sit.
    EXPECT_EQ(UiModule::Raycast(*engine, {360.0f, 640.0f}), nullptr);
    // Sweeps the 720 x 1280 screen in steps of 30. Points inside the button's rectangle are passed
    // over; anywhere else a hit fails.
    for (float x = 5.0f; x < 720.0f; x += 30.0f) {
        for (float y = 5.0f; y < 1280.0f; y += 30.0f) {
            const Graphic* hit = UiModule::Raycast(*engine, {x, y});
            if (!retry.Contains({x, y})) {
                // The message reads `hit` only when the check fails, which is when it is not null.
                EXPECT_EQ(hit, nullptr) << hit->DebugName() << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(HudTest, TheSwipeHintsTrailIsClearedEachTimeTheHandStartsOver) {
    hud().ShowTutorialTapAndHoldScreen(false);
    Transform* hint = hud().gameObject().transform().Find("TapAndHold_Jump/Trail");
    ASSERT_NE(hint, nullptr);
    const auto* trail = hint->gameObject().GetComponent<UiTrail>();
    ASSERT_NE(trail, nullptr);
    std::size_t longest = 0;
    bool cleared = false;
    for (int frame = 0; frame < 200 && !cleared; ++frame) {
        Frames(1);
        // Counts as cleared once the trail had reached 10 points and then fell to 2 or fewer.
        // `longest` is updated afterwards, so it still holds the peak of earlier frames: a trail
        // of 12 points followed by 1 ends the loop.
        cleared = longest >= 10 && trail->pointCount() <= 2;
        longest = std::max(longest, trail->pointCount());
    }
    EXPECT_TRUE(cleared) << "the trail grew to " << longest << " points and was never cleared";
}

}  // namespace
}  // namespace brickfall::testing
