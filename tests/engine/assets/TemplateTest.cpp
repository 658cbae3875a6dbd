/*
 * Loads two nested JSON templates and checks field values, references, overrides and cloning. The
 * tower template contains an instance of the star template, so loading it also exercises paths
 * that cross from one file into the other. The two ExpectTower helpers run on the loaded template
 * and again on a clone, which must carry equal values but point only at its own objects. Templates
 * stay inactive, and only instantiated copies wake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Instantiator.h"
#include "engine/core/CapturingLogSink.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace brickfall::testing {
namespace {

// Paths start at the object that holds the component: "Glow" is its child and "." the object
// itself. Glow is inactive and its Brick disabled, which later tests use to show that it neither
// wakes nor turns up in an active search.
constexpr const char* kStar = R"({
  "name": "Star", "tag": "Cheering", "position": [0, 1, 0],
  "components": [ { "type": "Brick", "label": "star", "partner": "Glow", "neighbour": "." } ],
  "children": [ { "name": "Glow", "active": false,
                  "components": [ { "type": "Brick", "label": "glow", "enabled": false } ] } ]
})";

// Piece_0 refers forward to Piece_1, and Piece_1 into the nested star, so references need the
// complete tree. An override without a path applies to the instance's root, one with a path to the
// object below it. From Glow, "../../Piece_0" climbs to Star, then to Tower, then goes down to
// Piece_0.
constexpr const char* kTower = R"({
  "name": "Tower", "layer": 3, "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [ { "type": "Brick", "solid": true, "hits": 3, "order": 255, "mass": 2.5, "label": "top",
                    "uv": [0.5, 0.25], "center": [0, 1, -2], "turn": [0, 0, 90], "shape": "HOLE",
                    "rows": [1, 2, 3], "_secret": 42, "anchors": ["Piece_0", "Piece_1"],
                    "stickers": [ { "text": "hi", "color": "#FF000080", "size": [2, 3] } ] } ],
  "children": [
    { "name": "Piece_0", "tag": "Obstacle", "position": [0, 0.5, 0],
      "components": [ { "type": "Brick", "neighbour": "../Piece_1", "partner": "../Piece_1" } ] },
    { "name": "Piece_1", "position": [0, 1.5, 0],
      "components": [ { "type": "Brick", "neighbour": "..", "partner": "../Star/Glow" } ] },
    { "instance": "templates/star", "name": "Star", "position": [0, 3, 0],
      "overrides": [ { "type": "Brick", "label": "big star" },
                     { "path": "Glow", "type": "Brick", "hits": 5, "neighbour": "../../Piece_0" } ] }
  ]
})";

class TemplateTest : public ::testing::Test, public AssetFixture {
protected:
    TemplateTest() {
        Put("templates/star", kStar);
        Put("templates/tower", kTower);
    }
    // Both lookups are dereferenced unchecked, so the path must name an existing object that has a
    // Brick.
    static Brick& BrickAt(GameObject& root, std::string_view path) {
        return *root.transform().Find(path)->gameObject().GetComponent<Brick>();
    }
    CapturingLogSink log;
};

void ExpectTowerValues(GameObject& tower) {
    const Brick& top = *tower.GetComponent<Brick>();
    EXPECT_EQ(tower.layer(), 3);
    EXPECT_NEAR(tower.transform().localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(tower.transform().localScale(), glm::vec3(2));
    EXPECT_TRUE(top.solid);
    EXPECT_EQ(top.hits, 3);
    EXPECT_EQ(top.order, 255);
    EXPECT_FLOAT_EQ(top.mass, 2.5f);
    EXPECT_EQ(top.uv, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(top.center, glm::vec3(0, 1, -2));
    // The turn field holds a rotation rather than the three angles of the file, so it is converted
    // back and compared with a tolerance.
    EXPECT_NEAR(Transform::ToEuler(top.turn).z, 90.0f, 1e-3);
    EXPECT_EQ(top.shape, Shape::HOLE);
    EXPECT_EQ(top.rows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(top.secret(), 42);
    // A failed ASSERT leaves only this helper, not the calling test. It guards the indexing below.
    ASSERT_EQ(top.stickers.size(), 1u);
    EXPECT_EQ(top.stickers[0].text, "hi");
    // The last two hex digits are the alpha: 80 is 128, so 128/255, about 0.5.
    EXPECT_EQ(top.stickers[0].color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(top.stickers[0].size, glm::ivec2(2, 3));
}

// Every reference of the tower, checked against the tree it belongs to.
void ExpectTowerReferences(GameObject& tower) {
    // Expected objects are looked up from the tower passed in. A clone whose references still
    // pointed into the template would therefore fail here.
    Transform& root = tower.transform();
    GameObject& piece0 = root.Find("Piece_0")->gameObject();
    GameObject& piece1 = root.Find("Piece_1")->gameObject();
    GameObject& star = root.Find("Star")->gameObject();
    GameObject& glow = root.Find("Star/Glow")->gameObject();
    const Brick& top = *tower.GetComponent<Brick>();
    EXPECT_EQ(top.anchors, (std::vector<Ref<Transform>>{piece0.transform(), piece1.transform()}));
    EXPECT_EQ(piece0.GetComponent<Brick>()->neighbour.Get(), &piece1);
    EXPECT_EQ(piece0.GetComponent<Brick>()->partner.Get(), piece1.GetComponent<Brick>());
    EXPECT_EQ(piece1.GetComponent<Brick>()->neighbour.Get(), &tower);
    EXPECT_EQ(piece1.GetComponent<Brick>()->partner.Get(), glow.GetComponent<Brick>());
    EXPECT_EQ(star.GetComponent<Brick>()->neighbour.Get(), &star);
    EXPECT_EQ(star.GetComponent<Brick>()->partner.Get(), glow.GetComponent<Brick>());
    // This reference exists only through the override in the tower file; the star template gives
    // Glow no neighbour.
    EXPECT_EQ(glow.GetComponent<Brick>()->neighbour.Get(), &piece0);
}

TEST_F(TemplateTest, LoadsEveryKindOfFieldAndResolvesReferences) {
    GameObject* tower = database->LoadTemplate("templates/tower");
    ASSERT_TRUE(tower);
    ExpectTowerValues(*tower);
    ExpectTowerReferences(*tower);
    // Callers share one tree per template, so a change made to it would show up in later loads.
    EXPECT_EQ(database->LoadTemplate("templates/tower"), tower) << "loaded once";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(TemplateTest, NestedInstanceTakesOverridesAndKeepsItsOwnData) {
    GameObject& tower = *database->LoadTemplate("templates/tower");
    GameObject& star = tower.transform().Find("Star")->gameObject();
    // The instance entry gives a position but no tag: the tag comes from the star template, while
    // [0, 3, 0] replaces its [0, 1, 0].
    EXPECT_EQ(star.tag(), "Cheering");
    EXPECT_EQ(star.transform().localPosition(), glm::vec3(0, 3, 0));
    EXPECT_EQ(star.GetComponent<Brick>()->label, "big star");
    Brick& glow = BrickAt(tower, "Star/Glow");
    // An override replaces only the fields it lists, so the hits change while the label and the
    // disabled state stay.
    EXPECT_EQ(glow.hits, 5);
    EXPECT_EQ(glow.label, "glow");
    EXPECT_FALSE(glow.enabled());
    EXPECT_FALSE(glow.gameObject().activeSelf());
    EXPECT_EQ(database->LoadTemplate("templates/star")->GetComponent<Brick>()->label, "star")
        << "overrides change the instance only";
}

TEST_F(TemplateTest, TemplatesSleepAndStayOutOfActiveSearches) {
    GameObject& tower = *database->LoadTemplate("templates/tower");
    EXPECT_FALSE(tower.activeInHierarchy());
    EXPECT_EQ(tower.GetComponent<Brick>()->awakes, 0);
    EXPECT_TRUE(engine.FindObjectsOfType<Brick>().empty());
}

TEST_F(TemplateTest, InstantiateClonesTheTreeAndRemapsItsReferences) {
    GameObject& original = *database->LoadTemplate("templates/tower");
    // The given position and rotation apply to the new root. Passing the original's rotation on
    // keeps the 90 degrees that ExpectTowerValues looks for.
    GameObject& clone = Instantiator::Instantiate(original, glm::vec3(4, 0, 9),
                                                  original.transform().localRotation());
    EXPECT_EQ(clone.transform().position(), glm::vec3(4, 0, 9));
    EXPECT_TRUE(clone.activeInHierarchy());
    ExpectTowerValues(clone);
    ExpectTowerReferences(clone);
    EXPECT_EQ(BrickAt(clone, "Star/Glow").hits, 5);
    EXPECT_EQ(clone.transform().childCount(), 3);
    // Created and enabled as any new object: every active brick woke, the inactive one slept.
    EXPECT_EQ(clone.GetComponent<Brick>()->awakes, 1);
    EXPECT_EQ(BrickAt(clone, "Piece_1").enables, 1);
    EXPECT_EQ(BrickAt(clone, "Star/Glow").awakes, 0);
    // The tree has five bricks; Glow is inactive, which leaves four. The template's own bricks are
    // not found either.
    EXPECT_EQ(engine.FindObjectsOfType<Brick>().size(), 4u);
    EXPECT_EQ(original.GetComponent<Brick>()->awakes, 0);
}

TEST_F(TemplateTest, ReferencesOutsideTheClonedTreeAreKept) {
    GameObject& outside = engine.CreateGameObject("outside");
    GameObject& source = engine.CreateGameObject("source");
    // The target is not below the source, so it has no counterpart in the clone and the reference
    // must stay as it is.
    source.AddComponent<Brick>()->neighbour = Ref<GameObject>(outside);
    GameObject& clone = Instantiator::Instantiate(source);
    EXPECT_EQ(clone.GetComponent<Brick>()->neighbour.Get(), &outside);
}

TEST_F(TemplateTest, RegistryKnowsTheMethodsOfABehaviour) {
    const ComponentType* type = TypeRegistry::Of(engine).FindComponent("Brick");
    ASSERT_TRUE(type && type->methods);
    EXPECT_THAT(type->methods->Names(), ::testing::Contains("Crack"));
    // Looking up by name and by C++ type must lead to the same entry, not to two equal ones.
    EXPECT_EQ(TypeRegistry::Of(engine).FindComponent(typeid(Brick)), type);
}

}  // namespace
}  // namespace brickfall::testing
