// The aim line's texture offset: moves at its speed and wraps into [0, 1).
#include <gtest/gtest.h>

#include "characters/AimingLineTextureScroller.h"
#include "characters/TextureScroll.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"

namespace brickfall::testing {
namespace {

// A scroll speed per second, the length and number of the advances, and the offset expected after
// the last of them.
struct ScrollCase {
    glm::vec2 speed;
    float seconds;
    int advances;
    glm::vec2 offset;
};

class TextureScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TextureScrollTest, WrapsEachComponentIntoTheUnitRange) {
    TextureScroll scroll;
    for (int advance = 0; advance < GetParam().advances; ++advance) {
        scroll.Advance(GetParam().speed, GetParam().seconds);
    }
    EXPECT_NEAR(scroll.offset().x, GetParam().offset.x, 1e-5f);
    EXPECT_NEAR(scroll.offset().y, GetParam().offset.y, 1e-5f);
    // The tolerance above would let through an offset slightly below zero, so the range is checked
    // exactly as well: 0 is allowed, 1 is not.
    EXPECT_GE(scroll.offset().x, 0.0f);
    EXPECT_LT(scroll.offset().x, 1.0f);
}

// A speed of 1.5 for one second leaves 0.5, and a whole 2.0 leaves 0. Going backwards, -0.25 wraps
// up to 0.75 instead of staying negative. Ten advances of 0.1 add up to a full turn and must end
// near 0, not just under 1, in spite of rounding.
INSTANTIATE_TEST_SUITE_P(Speeds, TextureScrollTest,
                         ::testing::Values(ScrollCase{{0.5f, 0.0f}, 0.5f, 1, {0.25f, 0.0f}},
                                           ScrollCase{{1.5f, 2.0f}, 1.0f, 1, {0.5f, 0.0f}},
                                           ScrollCase{{-0.25f, 0.0f}, 1.0f, 1, {0.75f, 0.0f}},
                                           ScrollCase{{0.1f, 0.0f}, 1.0f, 10, {0.0f, 0.0f}},
                                           ScrollCase{{0.0f, 0.0f}, 1.0f, 3, {0.0f, 0.0f}}));

TEST(AimingLineTextureScrollerTest, ScrollsTheTextureOfTheLineBesideIt) {
    Engine engine;
    GameObject& holder = engine.CreateGameObject("aim");
    // Only the trajectory line is added by hand; the LineRenderer read below comes with it on the
    // same object.
    holder.AddComponent<TrajectoryLine>();
    auto* scroller = holder.AddComponent<AimingLineTextureScroller>();
    scroller->scrollSpeed = {0.5f, 0.25f};
    // One and a half seconds at (0.5, 0.25) give (0.75, 0.375). These values are exact in binary,
    // so the comparisons need no tolerance.
    scroller->UpdateScroll(1.5f);
    EXPECT_EQ(holder.GetComponent<LineRenderer>()->material().mainTextureOffset(),
              glm::vec2(0.75f, 0.375f));
    EXPECT_EQ(scroller->currentScroll(), glm::vec2(0.75f, 0.375f));
}

}  // namespace
}  // namespace brickfall::testing
