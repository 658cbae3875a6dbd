/*
 * Loads object templates whose components name a primitive mesh and a material asset, then
 * inspects the resulting components. The fixture writes the shared material and Brick produces the
 * JSON of one piece, which serves as a child in one test and as the whole template in the other.
 * Loading resolves the names, and instantiating gives the live objects that are checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

class MeshRendererDataTest : public ::testing::Test {
protected:
    MeshRendererDataTest() {
        RenderTypes::Register(TypeRegistry::Of(engine));
        database = &AssetDatabase::Install(engine, folder.path());
        // The folder must exist before a test puts a template file into it.
        std::filesystem::create_directories(folder / "templates");
        folder.Put("red.json", R"({"type": "Material", "_Color": "#FF0000"})");
    }
    // Both arguments are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. The material name refers to the red.json written by the constructor.
    static std::string Brick(const std::string& name, const std::string& mesh) {
        return R"({"name": ")" + name + R"(", "components": [
            {"type": "MeshFilter", "mesh": ")" + mesh + R"("},
            {"type": "MeshRenderer", "material": "red", "castShadows": false}]})";
    }
    CapturingLogSink log;
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(MeshRendererDataTest, PiecesNameAPrimitiveAndShareTheirMaterialAsset) {
    folder.Put("templates/wall.json", R"({"name": "Wall", "children": [)" + Brick("A", "Box") +
                                          "," + Brick("B", "Wedge") + "]}");
    const GameObject* original = database->LoadTemplate("templates/wall");
    ASSERT_NE(original, nullptr);
    GameObject& wall = Instantiator::Instantiate(*original);
    const GameObject& a = wall.transform().Find("A")->gameObject();
    const GameObject& b = wall.transform().Find("B")->gameObject();
    // Compares pointers: PrimitiveMesh::Get hands out one shared mesh per type, so the piece must
    // hold that very mesh and not an equal one.
    EXPECT_EQ(a.GetComponent<MeshFilter>()->mesh(), PrimitiveMesh::Get(PrimitiveType::Box));
    EXPECT_EQ(b.GetComponent<MeshFilter>()->mesh(), PrimitiveMesh::Get(PrimitiveType::Wedge));
    const MeshRenderer& renderer = *a.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer.sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    // Two separate pieces naming the same asset get the same material object, not two equal ones.
    EXPECT_EQ(renderer.sharedMaterial(), b.GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_FALSE(renderer.castShadows());
    // Brick leaves this field out, so the default of true must survive.
    EXPECT_TRUE(renderer.receiveShadows());
}

TEST_F(MeshRendererDataTest, AnUnknownShapeIsNamedAndTheTemplateLeftOut) {
    // Here the piece is the template's root, which is why the error path starts at components[0]
    // with no child before it.
    folder.Put("templates/wall.json", Brick("Wall", "Cube"));
    EXPECT_EQ(database->LoadTemplate("templates/wall"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ::testing::ElementsAre(::testing::HasSubstr(
                    "field 'components[0].mesh': unknown PrimitiveType 'Cube' (one of Box, "
                    "Sphere, Capsule, Cylinder, Plane, Wedge)")));
}

}  // namespace
}  // namespace brickfall::testing
