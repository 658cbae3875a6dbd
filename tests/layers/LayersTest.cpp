/*
 * Holds the project's own sources and README to layers.txt, then tries the table and the checker
 * on small made-up input. The first two tests read the real files, so a new include, an edited
 * table or an outdated README makes them fail. The others carry their own text and don't depend on
 * the project's layers.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/layers/IncludeChecker.h"
#include "tests/layers/LayerTable.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

// The build must define this macro as the project root, which keeps the tests independent of the
// working directory.
const std::filesystem::path kRoot = BRICKFALL_SOURCE_DIR;

// A file that can't be opened gives empty text rather than an error here.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

LayerTable ProjectTable() {
    std::string error;
    auto table = LayerTable::Parse(ReadFile(kRoot / "layers.txt"), error);
    EXPECT_TRUE(table) << error;
    // ASSERT macros can't be used in a function that returns a value, so a bad table is recorded
    // as a failure and the test carries on with an empty one.
    return table.value_or(LayerTable{});
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Layers, EveryProjectIncludeFollowsTheTable) {
    // Held in a local because the checker keeps only a reference to it.
    const LayerTable table = ProjectTable();
    // The folders are listed by hand, so a new top folder is read only once it is added here.
    const std::vector<std::string> violations =
        IncludeChecker(kRoot, table)
            .Violations({"engine", "framework", "data", "sdk", "world", "characters", "game",
                         "presentation", "app", "tools", "tests", "bench"});
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(Layers, TheReadmeShowsTheTable) {
    const std::string readme = ReadFile(kRoot / "README.md");
    // The fences are part of the searched text, so the block must have no language tag and hold
    // only the rows, without the comments of layers.txt.
    EXPECT_NE(readme.find("```\n" + Joined(ProjectTable().rows()) + "```\n"), std::string::npos)
        << "README.md must show the rows of layers.txt in one code block, as written there";
}

// A small tree with one include down and one up: only the upward one is reported, by file and
// line, and a header outside the project (or missing) is no edge.
TEST(Layers, AnUpwardIncludeIsReportedByFileAndLine) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "low");
    std::filesystem::create_directories(folder.path() / "high");
    folder.Put("low/Low.h", "#pragma once\n");
    folder.Put("high/High.h", "#pragma once\n#include \"low/Low.h\"\n#include <vector>\n");
    folder.Put("low/Low.cpp", "#include \"low/Low.h\"\n\n#include \"high/High.h\"\n");
    std::string error;
    const auto table = LayerTable::Parse("low | low | -\nhigh | high | low\n", error);
    ASSERT_TRUE(table) << error;

    const std::vector<std::string> violations =
        IncludeChecker(folder.path(), *table).Violations({"low", "high"});

    ASSERT_EQ(violations.size(), 1u) << Joined(violations);
    EXPECT_EQ(violations.front(),
              "low/Low.cpp:3: includes high/High.h (low -> high is not in layers.txt)");
}

TEST(Layers, ReachIsTransitiveAndTheLongestFolderDecides) {
    std::string error;
    // Layer c lists only b, so it reaches a through b. Its folder a/x lies inside a's folder, so
    // both match a/x/File.h and the longer one wins.
    const auto table = LayerTable::Parse("a | a | -\nb | b | a\nc | a/x | b\n", error);
    ASSERT_TRUE(table) << error;
    EXPECT_TRUE(table->Allows("c", "a"));
    EXPECT_TRUE(table->Allows("b", "b"));
    EXPECT_FALSE(table->Allows("a", "b"));
    EXPECT_EQ(table->LayerOf("a/x/File.h"), "c");
    EXPECT_EQ(table->LayerOf("a/File.h"), "a");
    EXPECT_EQ(table->LayerOf("ab/File.h"), std::nullopt);
}

TEST(Layers, AMalformedTableIsRefusedWithTheReason) {
    struct Case {
        const char* table;
        const char* error;
    };
    // In order: a layer named before its own row, a repeated name, a folder column with only a
    // space in it, and a row without bars, which counts as a single column.
    const Case cases[] = {
        {"a | a | b\nb | b | -\n",
         "layer 'a' may include 'b', which is not a layer listed above it"},
        {"a | a | -\na | b | -\n", "layer 'a' is listed twice"},
        {"a | | -\n", "layer 'a' has no folder"},
        {"a a -\n", "a row is 'layer | folders | may include': 'a a -'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LayerTable::Parse(c.table, error)) << c.table;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace brickfall::testing
