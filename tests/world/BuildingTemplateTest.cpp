/*
 * Writes a chunk template to a temporary asset folder, loads and instantiates it through the real
 * asset path, and checks that JSON fields and the link between two buildings reach the live
 * components. The types must be registered before the template is loaded, since the JSON names its
 * components by type.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/TemporaryFolder.h"
#include "world/BuildingController.h"
#include "world/WorldTypes.h"

namespace brickfall {
namespace {

// Two linked buildings under one chunk, read with the designer's field names.
constexpr const char* kChunk = R"({
  "name": "Chunk",
  "children": [
    { "name": "Gate", "components": [ { "type": "BuildingController", "_botJumpAngleMin": 20,
        "_botJumpAngleMax": 40, "_onFireJumpAngle": -5, "_jumpForced": true,
        "_buildingPartner": "../Annex" } ] },
    { "name": "Annex", "position": [0, 0, 8], "components": [ { "type": "BuildingController" } ],
      "children": [ { "name": "Piece", "position": [0, 0.5, 3], "components": [
          { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "BuildingPiece" } ] } ] }
  ]
})";

TEST(BuildingTemplateTest, LoadsDesignerFieldsAndTheLinkedPartner) {
    TemporaryFolder assets;
    std::filesystem::create_directories(assets / "templates");
    assets.Put("templates/chunk.json", kChunk);
    Engine engine;
    PhysicsTypes::Register(TypeRegistry::Of(engine));
    WorldTypes::Register(TypeRegistry::Of(engine));
    const GameObject* original =
        AssetDatabase::Install(engine, assets.path()).LoadTemplate("templates/chunk");
    ASSERT_NE(original, nullptr);
    GameObject& chunk = Instantiator::Instantiate(*original);
    auto* gate = chunk.transform().Find("Gate")->gameObject().GetComponent<BuildingController>();
    auto* annex = chunk.transform().Find("Annex")->gameObject().GetComponent<BuildingController>();
    // Half way between the designer's limits: (20 + 40) / 2 = 30.
    EXPECT_FLOAT_EQ(gate->GetJumpAngle(), 30.0f);
    EXPECT_FLOAT_EQ(gate->onFireJumpAngle(), -5.0f);
    EXPECT_TRUE(gate->hasJumpForced());
    // The piece's z inside Annex, not its z of 8 + 3 = 11 within the chunk.
    EXPECT_FLOAT_EQ(annex->chunkDistance(), 3.0f);
    EXPECT_TRUE(annex->isLock());
    // The partner path is given on Gate alone and climbs to the chunk before going down to Annex.
    // Touching Gate must reach the instantiated Annex, which is locked until then and unlocked
    // afterwards.
    gate->Touch();
    EXPECT_TRUE(annex->isTouched());
    EXPECT_FALSE(annex->isLock());
}

}  // namespace
}  // namespace brickfall
