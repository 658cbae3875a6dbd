/*
 * Runs a ProximitySense inside a small scene loaded from files and checks which objects it
 * detects. The test writes an aspect asset and a scene to a temporary folder, loads the scene and
 * steps it frame by frame. The scene's objects probe one rule each: no detection of the sense's
 * own object, no duplicates, and a range that includes its edge.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "framework/aspects/ProximitySense.h"
#include "tests/framework/update/ExampleScene.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tower that is an enemy itself, looking for enemies within 2 m every frame: one listed
// twice, one right at the edge, one just past it.
constexpr const char* kScene = R"({ "objects": [
  { "name": "ServiceLocator",
    "components": [ { "type": "ServiceLocator", "_systems": ["UpdateSystem"] } ],
    "children": [ { "name": "UpdateSystem", "components": [ { "type": "UpdateSystem" } ] } ] },
  { "name": "Tower", "components": [
      { "type": "Aspects", "_aspectTypes": ["enemy"] },
      { "type": "ProximitySense", "updateable": true, "_aspect": "enemy", "_range": 2 } ] },
  { "name": "Twice", "position": [1, 0, 0],
    "components": [ { "type": "Aspects", "_aspectTypes": ["enemy", "enemy"] } ] },
  { "name": "Edge", "position": [0, 0, 2],
    "components": [ { "type": "Aspects", "_aspectTypes": ["enemy"] } ] },
  { "name": "Beyond", "position": [0, 0, 2.1],
    "components": [ { "type": "Aspects", "_aspectTypes": ["enemy"] } ] }
] })";

// The handles must be live, because they are used without a check.
std::vector<std::string> Names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& object : objects) {
        names.push_back(object->name());
    }
    return names;
}

TEST(ProximitySense, DetectsOtherActiveObjectsWithItsAspectWithinRangeOnceEach) {
    TemporaryFolder assets;
    // The scene names this asset as "enemy", so the file has to be in the folder before the scene
    // is loaded.
    assets.Put("enemy.json", R"({"type": "AspectType"})");
    std::filesystem::create_directories(assets / "scenes");
    assets.Put("scenes/tower.json", kScene);
    // Created before the scene so that errors logged while loading are caught by the last check.
    CapturingLogSink log;
    ExampleScene scene("scenes/tower", assets.path());
    const auto* sense = scene.Object("Tower").GetComponent<ProximitySense>();
    scene.Frames(1);
    // From the tower at the origin, Twice is 1 m away and appears once despite two listings. Edge
    // at exactly 2 m counts and Beyond at 2.1 m does not. The tower has the aspect at distance 0
    // but leaves itself out.
    EXPECT_THAT(Names(sense->detectedObjects()), ElementsAre("Twice", "Edge"));
    // An inactive object drops out at the next evaluation, although it has not moved or been
    // destroyed.
    scene.Object("Twice").SetActive(false);
    scene.Frames(1);
    EXPECT_THAT(Names(sense->detectedObjects()), ElementsAre("Edge"));
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace brickfall::testing
