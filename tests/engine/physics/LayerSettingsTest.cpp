/*
 * Checks how a LayerSettings asset names layers and switches off collisions between them. The
 * fixture writes JSON into a temporary folder, loads it through the AssetDatabase installed on its
 * engine, and applies the result to that engine's layer table and PhysicsWorld. Templates loaded
 * afterwards look up their layer names in the same table, so the settings have to be applied
 * first. The last test feeds in malformed settings and compares the one logged error, without its
 * file path, with the exact text expected.
 */
#include <gmock/gmock.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Leaves gaps in the numbering on purpose, so a test can ask for a layer without a name. The
// ignored pairs cover two different layers, a layer paired with itself, and the Default layer.
constexpr const char* kLayers = R"({
  "type": "LayerSettings",
  "layers": [ { "layer": 0, "name": "Default" }, { "layer": 8, "name": "Ground" },
              { "layer": 9, "name": "Environment" }, { "layer": 12, "name": "Characters" } ],
  "ignoredCollisions": [ ["Environment", "Characters"], ["Characters", "Characters"],
                         ["Default", "Environment"] ]
})";

class LayerSettingsTest : public ::testing::Test {
protected:
    // The component types are registered before any asset is loaded, since templates refer to
    // types by name.
    LayerSettingsTest() {
        PhysicsTypes::Register(TypeRegistry::Of(engine));
        database = &AssetDatabase::Install(engine, folder.path());
    }
    // Takes the asset path without its extension, as LoadAsset and LoadTemplate do, and creates
    // the folders above it first. Putting the same path again replaces the file.
    void Put(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((folder / path).parent_path());
        folder.Put(path + ".json", json);
    }
    // The one error of loading `json` as the layer settings, after the file's name.
    std::string ErrorOf(const std::string& json) {
        // Every case reuses this one path, so a load that failed must not keep a later load from
        // reading the new content.
        Put("settings/layers", json);
        CapturingLogSink log;
        EXPECT_EQ(database->LoadAsset<LayerSettings>("settings/layers"), nullptr);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        const std::string file = (folder / "settings/layers.json").string();
        // With no error, several errors, or one that does not start with the file's path, the
        // result is a count such as "(2 errors)". That matches no expected text, so the caller's
        // comparison fails and shows the count.
        if (errors.size() != 1 || !errors[0].starts_with(file)) {
            return "(" + std::to_string(errors.size()) + " errors)";
        }
        return errors[0].substr(file.size());
    }

    // Declared before the engine, so the folder is destroyed after it and the files exist for as
    // long as the engine does.
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
};

TEST_F(LayerSettingsTest, NamesTheLayersAndSetsTheMatrix) {
    Put("settings/layers", kLayers);
    const std::shared_ptr<LayerSettings> settings =
        database->LoadAsset<LayerSettings>("settings/layers");
    ASSERT_TRUE(settings);
    PhysicsWorld& physics = PhysicsWorld::Of(engine);
    settings->ApplyTo(engine.layers(), physics);

    EXPECT_EQ(engine.layers().NameToLayer("Ground"), 8);
    EXPECT_EQ(engine.layers().LayerToName(12), "Characters");
    EXPECT_EQ(engine.layers().LayerToName(0), "Default");
    // Layer 1 is not in the settings, and a layer without a name gives an empty string.
    EXPECT_EQ(engine.layers().LayerToName(1), "");
    // The pair is written once, as Environment and Characters, but has to hold in both orders.
    EXPECT_FALSE(physics.LayersCollide(9, 12));
    EXPECT_FALSE(physics.LayersCollide(12, 9));
    EXPECT_FALSE(physics.LayersCollide(12, 12));
    EXPECT_FALSE(physics.LayersCollide(0, 9));
    // Pairs that are not listed go on colliding. Layer 9 still meets itself although it appears in
    // two ignored pairs.
    EXPECT_TRUE(physics.LayersCollide(8, 12));
    EXPECT_TRUE(physics.LayersCollide(9, 9));
    EXPECT_TRUE(physics.LayersCollide(0, 0));
}

TEST_F(LayerSettingsTest, TemplatesNameLayersThroughTheTable) {
    Put("settings/layers", kLayers);
    database->LoadAsset<LayerSettings>("settings/layers")
        ->ApplyTo(engine.layers(), PhysicsWorld::Of(engine));
    Put("templates/ramp", R"({"name": "Ramp", "layer": "Ground",
                              "children": [{"name": "Rail", "layer": "Environment"},
                                           {"name": "Sign", "layer": 31}]})");
    GameObject* ramp = database->LoadTemplate("templates/ramp");
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->layer(), 8);
    EXPECT_EQ(ramp->transform().Find("Rail")->gameObject().layer(), 9);
    // A layer given as a number needs no name in the table: 31 is not listed in the settings.
    EXPECT_EQ(ramp->transform().Find("Sign")->gameObject().layer(), 31);

    CapturingLogSink log;
    // Differs from "Ground" only in case, which shows that the lookup is case sensitive. A failed
    // lookup rejects the whole template.
    Put("templates/lava", R"({"name": "Lava", "layer": "ground"})");
    EXPECT_EQ(database->LoadTemplate("templates/lava"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre((folder / "templates/lava.json").string() +
                            ": object 'Lava', field 'layer': no layer \"ground\""));
}

TEST_F(LayerSettingsTest, BrokenSettingsGiveOneErrorNamingTheField) {
    struct Case {
        const char* body;
        const char* error;
    };
    // Each body is the inside of a settings object. The expected field path counts from zero, so
    // for a repeated layer it points at the second entry, layers[1], and for an unknown name at
    // its place within the pair.
    const std::vector<Case> cases = {
        {R"("layers": [{"layer": 32, "name": "Sky"}])",
         ": field 'layers[0].layer': layer 32 is outside 0..31"},
        {R"("layers": [{"layer": -1, "name": "Sky"}])",
         ": field 'layers[0].layer': layer -1 is outside 0..31"},
        {R"("layers": [{"layer": 3}])", ": field 'layers[0].name': a layer needs a name"},
        {R"("layers": [{"layer": 0, "name": "Base"}])",
         ": field 'layers[0].name': layer 0 is \"Default\", and no other layer is"},
        {R"("layers": [{"layer": 4, "name": "Default"}])",
         ": field 'layers[0].name': layer 0 is \"Default\", and no other layer is"},
        {R"("layers": [{"layer": 4, "name": "Sky"}, {"layer": 4, "name": "Sea"}])",
         ": field 'layers[1].name': layer 4 \"Sea\" repeats an earlier layer's number or name"},
        {R"("layers": [{"layer": 4, "name": "Sky"}, {"layer": 5, "name": "Sky"}])",
         ": field 'layers[1].name': layer 5 \"Sky\" repeats an earlier layer's number or name"},
        {R"("layers": [{"layer": 4, "name": "Sky", "mask": 1}])",
         ": field 'layers[0].mask': unknown field"},
        {R"("ignoredCollisions": [["Default"]])",
         ": field 'ignoredCollisions[0]': a pair is two layer names, [a, b]"},
        {R"("layers": [{"layer": 4, "name": "Sky"}], "ignoredCollisions": [["Sky", "Sea"]])",
         ": field 'ignoredCollisions[0][1]': no layer named \"Sea\""},
        {R"("ignoredCollisions": [["Default", 4]])",
         ": field 'ignoredCollisions[0][1]': expected a string, got 4"},
    };
    for (const Case& broken : cases) {
        // Adds the type and the closing brace, giving for example {"type": "LayerSettings",
        // "layers": [{"layer": 3}]}. The body is printed on failure to tell the cases apart.
        EXPECT_EQ(ErrorOf(std::string(R"({"type": "LayerSettings", )") + broken.body + "}"),
                  broken.error)
            << broken.body;
    }
}

}  // namespace
}  // namespace brickfall::testing
