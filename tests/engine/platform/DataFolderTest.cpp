/*
 * Checks where a DataFolder ends up and what it logs on the way: an explicit path is used as
 * given, and otherwise XDG_DATA_HOME, then HOME, then the current folder decides. Each test works
 * inside its own TemporaryFolder, so nothing lands in the real home. The environment and the
 * working directory belong to the whole process, so the tests that change them also put them back.
 */
#include "engine/platform/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "tests/engine/platform/ScopedEnvironmentVariable.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DataFolderTest, ExplicitFolderIsCreatedWithItsParents) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "a" / "b" / "brickfall";
    CapturingLogSink sink;

    const DataFolder data(path);

    EXPECT_EQ(data.Path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(data.File("preferences.json"), path / "preferences.json");
    EXPECT_EQ(DataFolder(path).Path(), path) << "an existing folder is simply used";
    EXPECT_THAT(sink.Entries(), IsEmpty());
}

TEST(DataFolderTest, FolderThatCannotBeCreatedIsLoggedByName) {
    TemporaryFolder folder;
    // A regular file stands where a parent folder is needed, so creating anything below it fails
    // with "Not a directory".
    folder.Put("file", "");
    const std::filesystem::path path = folder / "file" / "brickfall";
    CapturingLogSink sink;

    const DataFolder data(path);

    // The path stays the requested one even though creating it failed; the error in the log is
    // what tells the failure.
    EXPECT_EQ(data.Path(), path);
    EXPECT_THAT(sink.Texts(LogLevel::Error), ElementsAre("Could not create the data folder \"" +
                                                         path.string() + "\": Not a directory"));
}

TEST(DataFolderTest, DefaultFolderFollowsXdgDataHomeElseHome) {
    TemporaryFolder folder;
    const std::filesystem::path home = folder / "home";
    const std::filesystem::path fromHome = home / ".local" / "share" / "brickfall";
    struct Case {
        std::string name;
        std::optional<std::string> dataHome;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases = {
        {"absolute XDG_DATA_HOME", (folder / "xdg").string(), folder / "xdg" / "brickfall"},
        {"relative XDG_DATA_HOME is ignored", "relative/xdg", fromHome},
        {"empty XDG_DATA_HOME is ignored", "", fromHome},
        {"no XDG_DATA_HOME", std::nullopt, fromHome},
    };
    // HOME is valid in all four cases, so the first one also proves that an absolute XDG_DATA_HOME
    // wins over it.
    const ScopedEnvironmentVariable homeVariable("HOME", home.string());
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Lives for one iteration, so each case starts from the variable's earlier state.
        const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", testCase.dataHome);

        const DataFolder data;

        EXPECT_EQ(data.Path(), testCase.expected);
        EXPECT_TRUE(std::filesystem::is_directory(testCase.expected));
    }
}

TEST(DataFolderTest, WithoutXdgDataHomeOrHomeTheCurrentFolderIsUsedWithAWarning) {
    TemporaryFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironmentVariable home("HOME", std::nullopt);
    CapturingLogSink sink;

    const DataFolder data;

    // Restored before the checks, so that later tests do not run inside a deleted folder. The path
    // compared below must therefore not depend on the working directory.
    std::filesystem::current_path(previous);
    const std::filesystem::path expected = folder / "brickfall";
    EXPECT_EQ(data.Path(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_THAT(sink.Texts(LogLevel::Warning),
                ElementsAre("Neither XDG_DATA_HOME nor HOME is set; keeping data in \"" +
                            expected.string() + "\""));
}

}  // namespace
}  // namespace brickfall
