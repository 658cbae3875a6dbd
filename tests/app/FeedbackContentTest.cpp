#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/race/CountDownManager.h"

namespace brickfall::testing {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

// The shipped looks and feedback content, loaded as the game loads it.
class FeedbackContentTest : public ::testing::Test {
protected:
    FeedbackContentTest() {
        database = &GameAssets::Open(engine, GameAssets::DefaultFolder().value());
    }
    GameObject& Spawn(std::string_view path) {
        GameObject* original = database->LoadTemplate(path);
        EXPECT_NE(original, nullptr) << ::testing::PrintToString(log.Texts(LogLevel::Error));
        return Instantiator::Instantiate(*original);
    }
    void Seconds(float seconds) {
        for (float run = 0.0f; run < seconds - 1e-4f; run += kFrame) {
            engine.RunFrame(kFrame);
        }
    }

    CapturingLogSink log;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(FeedbackContentTest, CountdownShowsThreeTwoOneThenLetsTheRaceStart) {
    GameObject& countdown = Spawn("templates/race/countdown");
    int finishes = 0;
    countdown.GetComponent<CountDownManager>()->AddOnCountDownFinish(
        [&](CountDownManager&, int) { ++finishes; });
    auto shown = [&](const char* digit) {
        return countdown.transform().Find(digit)->localScale().x > 0.5f;
    };
    const struct {
        float until;
        bool three, two, one;
    } steps[] = {
        {0.5f, true, false, false}, {1.5f, false, true, false}, {2.5f, false, false, true}};
    float now = 0.0f;
    for (const auto& step : steps) {
        Seconds(step.until - now);
        now = step.until;
        EXPECT_EQ(shown("Three"), step.three) << "at " << now;
        EXPECT_EQ(shown("Two"), step.two) << "at " << now;
        EXPECT_EQ(shown("One"), step.one) << "at " << now;
    }
    EXPECT_EQ(finishes, 0);
    Seconds(0.6f);
    EXPECT_EQ(finishes, 1);
    Seconds(1.0f);
    EXPECT_FALSE(countdown.activeSelf());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace brickfall::testing
