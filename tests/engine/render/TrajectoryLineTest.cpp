// The predicted flight path and how long a drawn one stays on screen.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrajectoryLine.h"

namespace brickfall::testing {
namespace {

// One launch to predict. The name is streamed into failure messages, so a failing row can be told
// from the others; drag is the k of dv/dt = g - k v, and 0 means a flight shaped by gravity alone.
struct FlightCase {
    const char* name;
    glm::vec3 velocity;
    glm::vec3 gravity;
    float drag;
};

class TrajectoryPredictionTest : public ::testing::TestWithParam<FlightCase> {};

// Fine explicit steps of dv/dt = g - k v stand for the exact flight.
TEST_P(TrajectoryPredictionTest, PointsFollowTheFlightAtEqualTimeSteps) {
    const FlightCase& flight = GetParam();
    // 1.5 s cut into 6 steps gives 7 points, one every 0.25 s with both ends included. The start
    // has no zero component, so a prediction that dropped it would show.
    const glm::vec3 start{1, 2, 3};
    const float seconds = 1.5f;
    const std::vector<glm::vec3> points =
        TrajectoryLine::Predict(start, flight.velocity, flight.gravity, flight.drag, seconds, 6);
    ASSERT_EQ(points.size(), 7u);
    // The reference is summed in double: it takes 30000 steps, and float rounding could pile up
    // towards the 1e-4 tolerance.
    glm::dvec3 position = start;
    glm::dvec3 velocity = flight.velocity;
    const glm::dvec3 gravity = flight.gravity;
    const double drag = flight.drag;
    const int finePerPoint = 5000;
    const double fine = seconds / 6.0 / finePerPoint;
    EXPECT_EQ(points.front(), start) << flight.name;
    // Position and velocity carry on from one point to the next, so each point is compared with
    // the whole flight so far, in steps of 0.00005 s.
    for (std::size_t index = 1; index < points.size(); ++index) {
        for (int step = 0; step < finePerPoint; ++step) {
            // Midpoint step: the velocity half a step ahead moves the position and also sets the
            // drag for the whole step. Both updates need it worked out from the old velocity
            // first.
            const glm::dvec3 half = velocity + 0.5 * fine * (gravity - drag * velocity);
            position += half * fine;
            velocity += fine * (gravity - drag * half);
        }
        EXPECT_NEAR(glm::distance(glm::dvec3(points[index]), position), 0.0, 1e-4)
            << flight.name << " point " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, TrajectoryPredictionTest,
    ::testing::Values(FlightCase{"steep jump", {0, 8.6f, 3.1f}, {0, -9.81f, 0}, 0.0f},
                      FlightCase{"flat jump", {0, 2.4f, 8.8f}, {0, -9.81f, 0}, 0.0f},
                      FlightCase{"no gravity", {1, 2, 3}, {0, 0, 0}, 0.0f},
                      FlightCase{"with drag", {0, 6, 6}, {0, -9.81f, 0}, 0.8f}));

class TrajectoryLineDrawTest : public ::testing::Test {
protected:
    TrajectoryLineDrawTest() {
        GameObject& holder = engine.CreateGameObject("aim");
        trajectory = holder.AddComponent<TrajectoryLine>();
        // The draw distance is a flight time in seconds, not a length.
        trajectory->SetDrawDistance(0.5f);
        trajectory->SetLineWidth(0.3f);
    }
    // The launch is the same in each test, so the points can be worked out by hand. A null
    // gradient leaves the line with the trajectory's own colours.
    void Draw(const Gradient* gradient = nullptr) {
        trajectory->PredictAndDraw({0, 1, 0}, {0, 5, 5}, {0, -10, 0}, 0.0f, gradient);
    }
    Engine engine;
    // Declared after the engine because it is constructed from it; each frame it runs lasts 0.02
    // s.
    HeadlessDriver driver{engine, 0.02f};
    TrajectoryLine* trajectory = nullptr;
};

TEST_F(TrajectoryLineDrawTest, DrawsThroughItsLineWithTheWidthAndDrawDistance) {
    LineRenderer* line = trajectory->line();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(trajectory->isVisible());
    Draw();
    EXPECT_TRUE(trajectory->isVisible());
    EXPECT_FLOAT_EQ(line->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.3f);
    ASSERT_EQ(line->positionCount(), TrajectoryLine::kSegments + 1);
    EXPECT_EQ(line->positions().front(), glm::vec3(0, 1, 0));
    // Half a second of flight: 2.5 on, 2.5 - 1.25 up.
    EXPECT_NEAR(glm::distance(line->positions().back(), glm::vec3(0, 2.25f, 2.5f)), 0.0f, 1e-5f);
}

TEST_F(TrajectoryLineDrawTest, AGivenGradientReplacesTheLinesOwnColoursForThatDraw) {
    const Gradient own = trajectory->colorGradient();
    const Gradient jetpack = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    Draw(&jetpack);
    EXPECT_EQ(trajectory->line()->colorGradient().Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
    // A second draw without a gradient shows that the first one's colours did not stick.
    Draw();
    EXPECT_EQ(trajectory->line()->colorGradient().Evaluate(0.0f), own.Evaluate(0.0f));
}

TEST_F(TrajectoryLineDrawTest, StaysVisibleForItsRealTimeDurationWhateverTheTimeScale) {
    // At this scale three frames are only 0.006 s of game time, so a duration counted in game time
    // would still show the line at the last check. In real time they are 0.06 s, past the 0.05 s
    // set below.
    engine.time().SetTimeScale(0.1f);
    trajectory->SetVisibleDuration(0.05f);
    driver.RunFrames(1);
    Draw();
    driver.RunFrames(2);  // 0.04 s of real time later
    EXPECT_TRUE(trajectory->isVisible());
    driver.RunFrames(1);
    EXPECT_FALSE(trajectory->isVisible());
}

TEST_F(TrajectoryLineDrawTest, AOneFrameDurationSurvivesAFrameWithoutARedraw) {
    // Physics steps and frames do not line up one to one: a path redrawn every step must
    // not blink in a frame that had no step.
    trajectory->SetVisibleDuration(0.02f);
    driver.RunFrames(1);
    Draw();
    driver.RunFrames(1);
    EXPECT_TRUE(trajectory->isVisible());
    driver.RunFrames(1);
    EXPECT_FALSE(trajectory->isVisible());
}

TEST_F(TrajectoryLineDrawTest, TextureOffsetGoesToTheLinesMaterial) {
    trajectory->SetTextureOffset({0.25f, 0.5f});
    EXPECT_EQ(trajectory->line()->material().mainTextureOffset(), glm::vec2(0.25f, 0.5f));
}

}  // namespace
}  // namespace brickfall::testing
