/*
 * Writes faulty JSON assets into a temporary folder, loads them through the asset database and
 * checks that a load returns null and logs one error naming the file and the place of the fault.
 * Two tables of named cases drive the parameterised tests, one for templates and one for data
 * assets. A third fixture covers input built in code that breaks the depth and length limits, and
 * CheckAll, which returns a list of problems where a load logs a single error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace brickfall::testing {
namespace {

using ::testing::HasSubstr;

struct BrokenFile {
    // Also becomes the test's name, so it must be unique in its table and hold only letters,
    // digits and spaces, which the name generator turns into underscores.
    const char* what;
    const char* json;
    // After the file's name in the one error.
    const char* error;
};

// The template test looks for the error text anywhere in the message, so a row may give just a
// part: "missing template" and "missing template file" use the same JSON and check two parts of
// one message. Several rows go past a type's limit: 256 and -1 fall just outside a std::uint8_t,
// 9999999999 is over a 32-bit int's 2147483647, and 1e39 and -4e38 fit a double but not a float,
// whose largest value is about 3.4e38. 1e400 is too large even for a double, so the JSON parser
// rejects it and the error names no field.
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
    {"number beyond a double", R"({"name": "A", "position": [1e400, 0, 0]})",
     ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    {"number beyond a float", R"({"name": "A", "components": [{"type": "Brick", "mass": 1e39}]})",
     "field 'components[0].mass': the number 1e+39 is out of a float's range"},
    {"vector beyond a float", R"({"name": "A", "position": [0, -4e38, 0]})",
     "field 'position[1]': the number -4e+38 is out of a float's range"},
    {"mirrored scale", R"({"name": "A", "scale": [1, -1, 1]})",
     "object 'A', field 'scale': must be at least 0, got -1"},
};

class MalformedTemplateTest : public ::testing::TestWithParam<BrokenFile>, public AssetFixture {
protected:
    // The instance rows need a template that loads. It has no Brick, which the override row relies
    // on, and its name shows up in the path 'A/Plain'.
    MalformedTemplateTest() { Put("templates/plain", R"({"name": "Plain"})"); }
    CapturingLogSink log;
};

TEST_P(MalformedTemplateTest, GivesOneErrorNamingFileObjectAndFieldAndLeavesNothing) {
    // The path is fixed because the "template of itself" row refers to templates/broken by name.
    Put("templates/broken", GetParam().json);
    EXPECT_EQ(database->LoadTemplate("templates/broken"), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // An assertion and not an expectation, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(File("templates/broken") + ": "));
    // Paths in a message join object names with a slash and give list places by index, as in
    // object 'A/B', field 'components[0].mass'.
    EXPECT_THAT(errors[0], HasSubstr(GetParam().error));
    // Only the plain template that the instance cases loaded stays in memory.
    EXPECT_EQ(engine.FindObjectsOfType<Brick>(true).size(), 0u);
    // A failed load must not leave a half-built template for a second load to find. The errors
    // vector was filled before this call, so the count above covers the first load alone.
    EXPECT_EQ(database->LoadTemplate("templates/broken"), nullptr) << "and fails again";
}

INSTANTIATE_TEST_SUITE_P(EachFault, MalformedTemplateTest, ::testing::ValuesIn(kBrokenTemplates),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest doesn't accept spaces in a parameterised test's name.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Puts "{}" inside depth pairs of open and close: depth 2 with "[" and "]" gives "[[{}]]".
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int level = 0; level < depth; ++level) {
        text += open;
    }
    text += "{}";
    for (int level = 0; level < depth; ++level) {
        text += close;
    }
    return text;
}

class HostileAssetTest : public ::testing::Test, public AssetFixture {
protected:
    CapturingLogSink log;
};

// Built from text a person could not type: too deep for the recursive readers, too long to
// build in time. Each is one error, and nothing stays behind.
TEST_F(HostileAssetTest, TooDeepOrTooLongFilesGiveOneErrorInsteadOfOverflowingOrStalling) {
    // One repetition opens both an object and a list, so this text nests about 200000 levels deep,
    // against a limit of 128.
    const std::string deepObjects = Nested(100000, R"({"name": "A", "children": [)", "]}");
    // The depth sits in a field that expects three numbers, so the depth error has to come before
    // the field's own check.
    const std::string deepLists = R"({"name": "A", "position": )" + Nested(5000, "[", "]") + "}";
    std::string manyChildren = R"({"name": "A", "children": [)";
    // The bound is inclusive, so 10001 children are written, one more than the limit.
    for (int child = 0; child <= 10000; ++child) {
        // A comma goes before each child except the first, where child is 0.
        manyChildren += std::string(child ? "," : "") + "{}";
    }
    manyChildren += "]}";
    const std::pair<std::string, std::string> cases[] = {
        {deepObjects, ": nested deeper than 128 levels"},
        {deepLists, ": nested deeper than 128 levels"},
        {manyChildren,
         ": object 'A', field 'children': a list of 10001 entries; at most 10000 are read"},
    };
    for (const auto& [json, error] : cases) {
        // The cases share one log, so the previous case's error must be gone before this one's are
        // counted.
        log.Clear();
        Put("templates/huge", json);
        EXPECT_EQ(database->LoadTemplate("templates/huge"), nullptr);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // Prints the expected error on failure and not the json, which runs to megabytes in the
        // deepest case.
        ASSERT_EQ(errors.size(), 1u) << error;
        // The two strings are joined, so the fault must follow straight after the file's name.
        EXPECT_THAT(errors[0], HasSubstr(File("templates/huge") + error));
    }
}

// The checker lists every problem of a file, not only the first: each field, component and
// child is read on after a fault.
TEST_F(HostileAssetTest, EveryProblemOfAFileIsListedOnItsOwnLine) {
    // Holds five faults: two in A's own fields, two in its Brick and one in the child B. They sit
    // at different levels, so a reader that gave up at the first would miss the rest. The child C
    // has none.
    Put("templates/many", R"({"name": "A", "colour": 1, "scale": [1, -2, 1],
        "components": [{"type": "Brick", "mass": "x", "hits": 1.5}],
        "children": [{"name": "B", "weight": 1}, {"name": "C"}]})");
    // The failed load comes first, so CheckAll is tested on a file that the database has already
    // rejected.
    EXPECT_EQ(database->LoadTemplate("templates/many"), nullptr);
    const std::vector<std::string> problems = database->CheckAll();
    const std::string file = File("templates/many");
    // A superset match ignores order and allows further entries, so the test fails only when one
    // of these five lines is missing.
    EXPECT_THAT(problems, ::testing::IsSupersetOf({
                              file + ": object 'A', field 'colour': unknown field",
                              file + ": object 'A', field 'scale': must be at least 0, got -2",
                              file + ": object 'A', field 'components[0].mass': expected a "
                                     "number, got \"x\"",
                              file + ": object 'A', field 'components[0].hits': expected a "
                                     "whole number, got 1.5",
                              file + ": object 'A/B', field 'weight': unknown field",
                          }));
}

// Data assets have no object path, so an error goes from the file's name straight to the field, or
// to a statement about the whole file when the type is missing. The two "can't use" rows differ in
// cause: settings/other exists but has another type, while templates/track/piece_a has no file.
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
    // A well-formed asset of the wrong type, so the fallback row fails on the type and not on a
    // missing file.
    MalformedAssetTest() { Put("settings/other", R"({"type": "Other"})"); }
    CapturingLogSink log;
};

TEST_P(MalformedAssetTest, GivesOneErrorNamingFileAndField) {
    Put("settings/broken", GetParam().json);
    // Catalogue is requested for each row, even where the file names no type or an unknown one;
    // those rows must give null as well.
    EXPECT_EQ(database->LoadAsset<Catalogue>("settings/broken"), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Stricter than the template test: the error text must follow the file's name directly, so a
    // row here has to start with ": ".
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
