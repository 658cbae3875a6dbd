/*
 * Loads material assets from JSON files in a temporary folder and checks the materials made from
 * them. The fixture registers the render types and installs the database; the tests write their
 * files afterwards and load them by name without the extension. A malformed field must give a null
 * asset and one logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

class MaterialAssetTest : public ::testing::Test {
protected:
    MaterialAssetTest() {
        RenderTypes::Register(TypeRegistry::Of(engine));
        database = &AssetDatabase::Install(engine, folder.path());
    }
    // Members are destroyed in reverse order, so the log and the folder outlive the engine that
    // uses them.
    CapturingLogSink log;
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(MaterialAssetTest, ColourAndTextureNameMakeMaterials) {
    folder.Put("bricks.json", R"({"type": "Material", "_Color": "#FF000080", "texture": "brick"})");
    folder.Put("plain.json", R"({"type": "Material"})");
    const auto bricks = database->LoadAsset<MaterialAsset>("bricks");
    const auto plain = database->LoadAsset<MaterialAsset>("plain");
    ASSERT_TRUE(bricks && plain);
    EXPECT_EQ(bricks->texture, "brick");
    const std::shared_ptr<Material> made = bricks->CreateMaterial();
    // The last two hex digits are alpha: 80 is 128, giving 128/255, about 0.502.
    EXPECT_EQ(made->GetColor(Material::kColor), glm::vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_NE(made, bricks->CreateMaterial()) << "each renderer gets its own";
    // With no colour in the file the material is opaque white.
    EXPECT_EQ(plain->CreateMaterial()->color(), glm::vec4(1.0f));
    EXPECT_TRUE(plain->texture.empty());
}

TEST_F(MaterialAssetTest, AWrongFieldIsNamed) {
    folder.Put("bricks.json", R"({"type": "Material", "_Color": "red"})");
    EXPECT_EQ(database->LoadAsset<MaterialAsset>("bricks"), nullptr);
    // ElementsAre with one entry also demands that nothing else was logged as an error; the text
    // must match in full, file path included.
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ::testing::ElementsAre((folder / "bricks.json").string() +
                                       ": field '_Color': expected a colour \"#RRGGBB\" or "
                                       "\"#RRGGBBAA\", got \"red\""));
}

}  // namespace
}  // namespace brickfall::testing
