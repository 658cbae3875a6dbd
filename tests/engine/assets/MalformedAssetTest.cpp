#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;

struct BrokenFile {
    const char* what;
    const char* json;
    // After the file's name in the one error.
    const char* error;
};

const std::vector<BrokenFile> kBrokenTemplates = {
    {"not JSON", R"({"name": )", ": not valid JSON"},
    {"not an object", R"([1, 2])", ": expected an object description"},
    {"unknown object field", R"({"name": "A", "colour": 1})",
     ": object 'A', field 'colour': unknown field"},
    {"unknown component", R"({"name": "A", "components": [{"type": "Nope"}]})",
     ": object 'A', field 'components[0]': unknown component type 'Nope'"},
    {"component without type", R"({"name": "A", "components": [{"mass": 1}]})",
     ": object 'A', field 'components[0]': a component needs a \"type\""},
    {"unknown component field", R"({"name": "A", "components": [{"type": "Brick", "weight": 1}]})",
     ": object 'A', field 'components[0].weight': unknown field"},
    {"string for a float",
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Brick", "mass": "x"}]}]})",
     ": object 'A/B', field 'components[0].mass': expected a number, got \"x\""},
    {"fraction for an int", R"({"name": "A", "components": [{"type": "Brick", "hits": 1.5}]})",
     "field 'components[0].hits': expected a whole number, got 1.5"},
    {"int out of range", R"({"name": "A", "components": [{"type": "Brick", "hits": 9999999999}]})",
     "field 'components[0].hits': the number 9999999999 is too large"},
    {"byte out of range", R"({"name": "A", "components": [{"type": "Brick", "order": 256}]})",
     "field 'components[0].order': expected a whole number from 0 to 255, got 256"},
    {"negative for an unsigned", R"({"name": "A", "components": [{"type": "Brick", "order": -1}]})",
     "field 'components[0].order': expected a whole number from 0 to 255, got -1"},
    {"unknown enum member", R"({"name": "A", "components": [{"type": "Brick", "shape": "UP"}]})",
     "field 'components[0].shape': unknown Shape 'UP' (one of FLAT, HOLE)"},
    {"short vector", R"({"name": "A", "position": [1, 2]})",
     "field 'position': expected a list of 3 numbers, got [1,2]"},
    {"bad colour",
     R"({"name": "A", "components": [{"type": "Brick", "stickers": [{"color": "#GG0000"}]}]})",
     "field 'components[0].stickers[0].color': expected a colour"},
    {"bad pair", R"({"name": "A", "components": [{"type": "Brick", "stickers": [{"size": [1]}]}]})",
     "field 'components[0].stickers[0].size': expected a pair of whole numbers"},
    {"unknown record field",
     R"({"name": "A", "components": [{"type": "Brick", "stickers": [{"font": 1}]}]})",
     "field 'components[0].stickers[0].font': unknown field"},
    {"missing object", R"({"name": "A", "components": [{"type": "Brick", "neighbour": "Nobody"}]})",
     ": object 'A', field 'components[0].neighbour': no object at 'Nobody'"},
    {"object lacks the component",
     R"({"name": "A", "components": [{"type": "Brick", "partner": "B"}], "children": [{"name": "B"}]})",
     "field 'components[0].partner': the object at 'B' has no Brick"},
    {"unknown layer", R"({"name": "A", "layer": "Lava"})", "field 'layer': no layer \"Lava\""},
    {"missing template", R"({"name": "A", "children": [{"instance": "templates/none"}]})",
     "field 'instance': can't use 'templates/none': "},
    {"missing template file", R"({"name": "A", "children": [{"instance": "templates/none"}]})",
     "templates/none.json: no such file"},
    {"path out of the folder", R"({"name": "A", "children": [{"instance": "../secret"}]})",
     "can't use '../secret': '../secret' is not an asset path"},
    {"template of itself", R"({"name": "A", "children": [{"instance": "templates/broken"}]})",
     "refers to itself"},
    {"override of a missing component",
     R"({"name": "A", "children": [{"instance": "templates/plain", "overrides": [{"type": "Brick"}]}]})",
     "field 'overrides[0]': the object at '' has no Brick to override"},
    {"children on an instance",
     R"({"name": "A", "children": [{"instance": "templates/plain", "children": []}]})",
     "object 'A/Plain', field 'children': unknown field of a template instance"},
};

class MalformedTemplateTest : public ::testing::TestWithParam<BrokenFile>, public AssetFixture {
protected:
    MalformedTemplateTest() { Put("templates/plain", R"({"name": "Plain"})"); }
    CapturingLogSink log;
};

TEST_P(MalformedTemplateTest, GivesOneErrorNamingFileObjectAndFieldAndLeavesNothing) {
    Put("templates/broken", GetParam().json);
    EXPECT_EQ(database->LoadTemplate("templates/broken"), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(File("templates/broken") + ": "));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().error));
    // Only the plain template that the instance cases loaded stays in memory.
    EXPECT_EQ(engine.FindObjectsOfType<Brick>(true).size(), 0u);
    EXPECT_EQ(database->LoadTemplate("templates/broken"), nullptr) << "and fails again";
}

INSTANTIATE_TEST_SUITE_P(EachFault, MalformedTemplateTest, ::testing::ValuesIn(kBrokenTemplates),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

const std::vector<BrokenFile> kBrokenAssets = {
    {"no type", R"({"version": 2})", ": a data asset is an object with its \"type\""},
    {"unknown type", R"({"type": "Mystery"})", ": field 'type': unknown asset type 'Mystery'"},
    {"wrong field type", R"({"type": "Catalogue", "version": "two"})",
     ": field 'version': expected a whole number, got \"two\""},
    {"list expected", R"({"type": "Catalogue", "stickers": {"text": "a"}})",
     ": field 'stickers': expected a list"},
    {"asset of another type", R"({"type": "Catalogue", "fallback": "settings/other"})",
     ": field 'fallback': can't use 'settings/other': 'settings/other' is not a Catalogue"},
    {"missing template", R"({"type": "Catalogue", "piece": "templates/track/piece_a"})",
     ": field 'piece': can't use 'templates/track/piece_a': "},
};

class MalformedAssetTest : public ::testing::TestWithParam<BrokenFile>, public AssetFixture {
protected:
    MalformedAssetTest() { Put("settings/other", R"({"type": "Other"})"); }
    CapturingLogSink log;
};

TEST_P(MalformedAssetTest, GivesOneErrorNamingFileAndField) {
    Put("settings/broken", GetParam().json);
    EXPECT_EQ(database->LoadAsset<Catalogue>("settings/broken"), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(File("settings/broken") + GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(EachFault, MalformedAssetTest, ::testing::ValuesIn(kBrokenAssets),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace brickfall::testing
