#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace brickfall::testing {
namespace {

// Each engine numbers its own objects: what one engine made never shows in another's ids,
// and a handle finds its target only in the engine it came from.
TEST(ObjectTableTest, EachEngineNumbersItsOwnObjects) {
    Engine first;
    Engine second;
    GameObject& inFirst = first.CreateGameObject("first");
    GameObject& inSecond = second.CreateGameObject("second");
    ASSERT_EQ(inFirst.Id(), inSecond.Id()) << "both engines number from their start";
    const Ref<GameObject> toFirst(inFirst);
    const Ref<GameObject> toSecond(inSecond);
    EXPECT_EQ(toFirst.Get(), &inFirst);
    EXPECT_EQ(toSecond.Get(), &inSecond);
    EXPECT_FALSE(toFirst == toSecond);

    first.DestroyImmediate(inFirst);
    EXPECT_FALSE(toFirst);
    EXPECT_EQ(toSecond.Get(), &inSecond) << "the same id in another engine lives on";
}

}  // namespace
}  // namespace brickfall::testing
