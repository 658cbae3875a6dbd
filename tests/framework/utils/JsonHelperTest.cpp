/*
 * Checks both directions of JsonHelper: arrayToJson wraps a vector in an object under the key
 * "array", while getJsonArray reads a bare array and returns no value on bad input.
 */
#include "framework/utils/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"

namespace brickfall {
namespace {

struct LevelEntry {
    std::string name;
    int bricks = 0;
    bool operator==(const LevelEntry&) const = default;
};
// Generates the conversions the JSON library needs for this type. Reading fails if either field is
// absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelEntry, name, bricks)

const std::string kErrorPrefix = "JsonHelper: can't read the JSON array: ";

TEST(JsonHelperTest, WritesTheWrapperObject) {
    EXPECT_EQ(JsonHelper::arrayToJson(std::vector<int>{1, 2, 3}), R"({"array":[1,2,3]})");
    EXPECT_EQ(JsonHelper::arrayToJson(std::vector<int>{}), R"({"array":[]})");
}

TEST(JsonHelperTest, ReadsATopLevelArray) {
    EXPECT_EQ(JsonHelper::getJsonArray<int>(" [1, 2, 3]\n"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[]"), std::vector<int>{});
}

TEST(JsonHelperTest, RoundTripsObjectsThroughTheWrappedArray) {
    const std::vector<LevelEntry> levels{{"intro", 12}, {"tower", 340}};
    const std::string text = JsonHelper::arrayToJson(levels);
    // The reader wants a bare array, so the inner one is taken out of the wrapper first.
    const std::string array = nlohmann::json::parse(text).at("array").dump();
    EXPECT_EQ(JsonHelper::getJsonArray<LevelEntry>(array), levels);
}

class JsonHelperBadInputTest : public testing::TestWithParam<std::string> {};

TEST_P(JsonHelperBadInputTest, LogsOneErrorWithTheParserMessageAndGivesNone) {
    CapturingLogSink log;
    EXPECT_EQ(JsonHelper::getJsonArray<int>(GetParam()), std::nullopt);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start. The size check then requires some parser
    // text after the prefix.
    EXPECT_EQ(errors[0].rfind(kErrorPrefix, 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), kErrorPrefix.size());
}

// Covers broken syntax, empty text, wrong element types, values that are not arrays, and text
// after a complete array.
INSTANTIATE_TEST_SUITE_P(Rejected, JsonHelperBadInputTest,
                         testing::Values("[1, 2", "", "not json", R"(["one", "two"])",
                                         R"({"a": 1})", "null", "[1] trailing"));

}  // namespace
}  // namespace brickfall
