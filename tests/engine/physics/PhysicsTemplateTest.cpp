/*
 * Checks that physics components written in a template file arrive with their values, both after
 * loading and after cloning. The fixture registers the physics types, writes the tower template
 * and installs the asset database on the inherited engine. One test then instantiates the tower,
 * steps the world and inspects the clone's components and the shape a ray meets. The other
 * confirms that a misspelt constraint name rejects the template with an error.
 */
#include <gmock/gmock.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// A two-piece tower: a kinematic base and a top joined to it, as designers write them.
constexpr const char* kTower = R"({
  "name": "Tower",
  "children": [
    { "name": "Base", "position": [0, 0.5, 0],
      "components": [
        { "type": "Rigidbody", "mass": 2, "isKinematic": true,
          "constraints": ["FreezePositionX", "FreezeRotation"] },
        { "type": "BoxCollider", "size": [1, 1, 1], "material": { "friction": 0.2 } } ] },
    { "name": "Top", "position": [0, 1.5, 0],
      "components": [
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "CapsuleCollider", "radius": 0.3, "height": 1, "direction": "Z" },
        { "type": "FixedJoint", "connectedBody": "../Base", "breakForce": 150 } ] }
  ]
})";

class PhysicsTemplateTest : public PhysicsFixture {
protected:
    // Registration comes before any load, because the templates name their components by type.
    PhysicsTemplateTest() {
        PhysicsTypes::Register(TypeRegistry::Of(engine));
        std::filesystem::create_directories(folder / "templates");
        folder.Put("templates/tower.json", kTower);
        AssetDatabase::Install(engine, folder.path());
    }
    TemporaryFolder folder;
};

TEST_F(PhysicsTemplateTest, PhysicsFieldsLoadAndSurviveInstantiation) {
    CapturingLogSink log;
    GameObject* original = AssetDatabase::Of(engine)->LoadTemplate("templates/tower");
    ASSERT_NE(original, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().text);
    // The clone is placed at x = 3, where the ray below is aimed. glm::quat takes w first, so 1,
    // 0, 0, 0 is no rotation.
    GameObject& tower = Instantiator::Instantiate(*original, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    // Both bodies are kinematic, so gravity does not move them during this step and the heights
    // from the template still hold for the ray.
    Steps(1);

    auto* base = tower.transform().Find("Base")->gameObject().GetComponent<Rigidbody>();
    auto* top = tower.transform().Find("Top")->gameObject().GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(base->mass(), 2.0f);
    EXPECT_TRUE(base->isKinematic());
    // The list of names in the file becomes one set of flags joined by a bitwise or.
    EXPECT_EQ(base->constraints(), FreezePositionX | FreezeRotation);
    EXPECT_FLOAT_EQ(base->GetComponent<BoxCollider>()->material().friction, 0.2f);
    auto* capsule = top->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), CapsuleCollider::Z);
    auto* joint = top->GetComponent<FixedJoint>();
    EXPECT_EQ(joint->connectedBody(), base);  // remapped into the clone
    EXPECT_FLOAT_EQ(joint->breakForce(), 150.0f);

    // Falls from y = 10 onto the clone, so it meets the top piece before the base.
    const auto hit = world().Raycast({3, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), capsule);
    // The capsule lies along Z with its centre at 1.5, so its upper side is one radius higher: 1.5
    // + 0.3 = 1.8. An upright capsule would reach further up, so this also shows that the
    // direction took effect in the physics shape.
    EXPECT_NEAR(hit->point.y, 1.8f, 0.01f);  // rays meet round shapes within a margin
}

TEST_F(PhysicsTemplateTest, AnUnknownFreezeNameIsAnError) {
    // One bad name in the constraint list is enough to lose the whole template: the load gives
    // null and logs exactly one error.
    folder.Put("templates/bad.json", R"({ "name": "Bad", "components": [
        { "type": "Rigidbody", "constraints": ["FreezeEverything"] } ] })");
    CapturingLogSink log;
    EXPECT_EQ(AssetDatabase::Of(engine)->LoadTemplate("templates/bad"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THAT(log.Texts(LogLevel::Error).front(),
                ::testing::HasSubstr("unknown RigidbodyConstraints 'FreezeEverything'"));
}

}  // namespace
}  // namespace brickfall::testing
