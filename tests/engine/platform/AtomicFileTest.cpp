/*
 * Checks the saving and loading rules of AtomicFile on real files in a fresh temporary folder. A
 * write replaces the file and keeps the former content as a .bak copy; a failed write logs one
 * error and changes nothing. A read asks a caller's function whether the content is usable, moves
 * a damaged file aside under a .corrupt name and goes on to the backup. The tests compare returned
 * content, exact log texts and the folder's file names, so a stray file counts as a failure too.
 */
#include "engine/platform/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::string_view kFileName = "progress.json";

// For tests where any bytes are valid content, including none at all.
bool AcceptAnything(std::string_view) {
    return true;
}

// Parses without exceptions, so broken text simply counts as not being an object. Valid JSON of
// another kind, such as a number, is refused as well.
bool IsJsonObject(std::string_view content) {
    return nlohmann::json::parse(content.begin(), content.end(), nullptr, false).is_object();
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Builds the exact warning for one file moved aside, taking the new name from AtomicFile itself.
// The reason is either the check's refusal or the system's error text.
std::string KeptAsideWarning(const std::filesystem::path& file, std::string_view reason) {
    return "Kept damaged file " + Quoted(file) + " aside as " +
           Quoted(AtomicFile::QuarantinePathOf(file)) + " (" + std::string(reason) + ")";
}

TEST(AtomicFileTest, ContentSurvivesARoundTripByteForByte) {
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. The carriage return and line feed would show any newline translation.
    std::string binary("\0\xff\r\n\x7f", 5);
    // The odd 17 bytes keep the size from being a multiple of a usual buffer size, so the last
    // piece is a partial one.
    const std::string large(3 * 1024 * 1024 + 17, 'x');
    for (const std::string& content : {std::string(), std::string("{}"), binary, large}) {
        SCOPED_TRACE(content.size());
        TemporaryFolder folder;
        const AtomicFile file(folder / kFileName);

        ASSERT_TRUE(file.Write(content));

        EXPECT_EQ(file.Read(AcceptAnything), content);
        // A first write has nothing to keep, so no backup appears.
        EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json"));
    }
}

TEST(AtomicFileTest, EachWriteKeepsThePreviousContentAsTheBackup) {
    TemporaryFolder folder;
    const AtomicFile file(folder / kFileName);

    ASSERT_TRUE(file.Write("first"));
    ASSERT_TRUE(file.Write("second"));
    EXPECT_EQ(folder.Contents("progress.json.bak"), "first");
    // Only one earlier version is kept: "second" takes the backup's place and "first" is gone.
    ASSERT_TRUE(file.Write("third"));

    EXPECT_EQ(file.Read(AcceptAnything), "third");
    EXPECT_EQ(folder.Contents("progress.json.bak"), "second");
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.bak"));
}

TEST(AtomicFileTest, FailedWriteLogsOneErrorAndLeavesTheFolderAsItWas) {
    struct Case {
        std::string name;
        std::filesystem::path relativePath;
        bool folderInTheFilesPlace;
        // The step named in the error message after the file's path, with the system's reason.
        std::string step;
    };
    // The two cases stop at different points: without its folder not even the temporary file can
    // be created, while a folder in the file's place gets as far as copying the backup.
    const std::vector<Case> cases = {
        {"missing folder", "missing/progress.json", false,
         "creating a temporary file: No such file or directory"},
        {"folder in the file's place", "progress.json", true, "copying the backup: Is a directory"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryFolder folder;
        if (testCase.folderInTheFilesPlace) {
            std::filesystem::create_directory(folder / "progress.json");
        }
        // Taken after the setup and before the write, so a temporary file or backup left by the
        // failure would show up as a difference.
        const std::vector<std::string> before = folder.FileNames();
        const AtomicFile file(folder.path() / testCase.relativePath);
        CapturingLogSink sink;

        EXPECT_FALSE(file.Write("new"));

        EXPECT_THAT(sink.Texts(LogLevel::Error),
                    ElementsAre("Could not save " + Quoted(file.path()) + ": " + testCase.step));
        EXPECT_EQ(folder.FileNames(), before);
    }
}

TEST(AtomicFileTest, ReadFallsBackPastDamagedFilesAndKeepsThemAside) {
    const std::string older = R"({"level":1})";
    const std::string newer = R"({"level":2,"coins":40})";
    // Half of the 22 characters leaves {"level":2, which starts like a record but is not complete
    // JSON.
    const std::string truncated = newer.substr(0, newer.size() / 2);
    // The length of 12 is needed because of the zero byte in second place.
    const std::string garbage("\x7f\x00\xfe{not json", 12);
    struct Case {
        std::string name;
        // No value means the file is not there, which is different from being there and damaged.
        // The same holds for the backup.
        std::optional<std::string> file;
        std::optional<std::string> backup;
        std::optional<std::string> expected;
        // Listed in the order they are read, the file before its backup, since the warnings are
        // compared in that order.
        std::vector<std::string> damaged;
        std::vector<std::string> namesAfter;
    };
    const std::vector<Case> cases = {
        {"truncated, no backup", truncated, {}, {}, {"progress.json"}, {"progress.json.corrupt"}},
        {"garbage, no backup", garbage, {}, {}, {"progress.json"}, {"progress.json.corrupt"}},
        {"truncated, good backup",
         truncated,
         older,
         older,
         {"progress.json"},
         {"progress.json.bak", "progress.json.corrupt"}},
        {"garbage, good backup",
         garbage,
         older,
         older,
         {"progress.json"},
         {"progress.json.bak", "progress.json.corrupt"}},
        {"only a garbage backup",
         {},
         garbage,
         {},
         {"progress.json.bak"},
         {"progress.json.bak.corrupt"}},
        {"both damaged",
         garbage,
         truncated,
         {},
         {"progress.json", "progress.json.bak"},
         {"progress.json.bak.corrupt", "progress.json.corrupt"}},
        {"good file, garbage backup untouched",
         newer,
         garbage,
         newer,
         {},
         {"progress.json", "progress.json.bak"}},
        {"nothing there", {}, {}, {}, {}, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryFolder folder;
        if (testCase.file) {
            folder.Put("progress.json", *testCase.file);
        }
        if (testCase.backup) {
            folder.Put("progress.json.bak", *testCase.backup);
        }
        const AtomicFile file(folder / kFileName);
        CapturingLogSink sink;

        // A fallback returns the backup's content but does not put it back in the file's place:
        // afterwards only the .bak and .corrupt names exist. When the file itself is good, a
        // damaged backup is left alone and causes no warning.
        EXPECT_EQ(file.Read(IsJsonObject), testCase.expected);

        std::vector<std::string> warnings;
        for (const std::string& name : testCase.damaged) {
            warnings.push_back(KeptAsideWarning(folder / name, "unusable content"));
        }
        EXPECT_THAT(sink.Texts(LogLevel::Warning), ElementsAreArray(warnings));
        EXPECT_THAT(sink.Texts(LogLevel::Error), IsEmpty());
        EXPECT_EQ(folder.FileNames(), testCase.namesAfter);
    }
}

TEST(AtomicFileTest, DamagedFileKeptAsideIsNeitherChangedNorMadeTheBackup) {
    TemporaryFolder folder;
    const std::string garbage = "{\"level\":";
    folder.Put("progress.json", garbage);
    folder.Put("progress.json.bak", "{}");
    const AtomicFile file(folder / kFileName);
    CapturingLogSink sink;

    ASSERT_EQ(file.Read(IsJsonObject), "{}");
    // The damaged file has already been moved away by the read, so this write finds no current
    // file to keep, and the good backup stays as it is.
    ASSERT_TRUE(file.Write(R"({"level":3})"));

    EXPECT_EQ(folder.Contents("progress.json.corrupt"), garbage);
    EXPECT_EQ(folder.Contents("progress.json.bak"), "{}");
    EXPECT_EQ(file.Read(IsJsonObject), R"({"level":3})");
}

// Each damage costs no earlier copy until there are more than the kept few, newest first.
TEST(AtomicFileTest, TheLastFewDamagedFilesAreAllKept) {
    TemporaryFolder folder;
    const AtomicFile file(folder / kFileName);
    CapturingLogSink sink;
    // Four damaged files in turn, one more than are kept. Each new one takes the plain .corrupt
    // name and pushes the older ones to .1 and .2, so the first, "{1", drops out.
    for (const char* damage : {"{1", "{2", "{3", "{4"}) {
        folder.Put("progress.json", damage);
        // There is no backup here, so each read ends with nothing.
        EXPECT_EQ(file.Read(IsJsonObject), std::nullopt);
    }
    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json.corrupt", "progress.json.corrupt.1",
                                                "progress.json.corrupt.2"));
    EXPECT_EQ(folder.Contents("progress.json.corrupt"), "{4");
    EXPECT_EQ(folder.Contents("progress.json.corrupt.1"), "{3");
    EXPECT_EQ(folder.Contents("progress.json.corrupt.2"), "{2");
}

TEST(AtomicFileTest, UnreadableFileIsKeptAsideNamingTheSystemError) {
    TemporaryFolder folder;
    // A folder under the file's name can be opened but not read as a file, so the read fails with
    // a system error before the content check is reached.
    std::filesystem::create_directory(folder / "progress.json");
    folder.Put("progress.json.bak", "{}");
    const AtomicFile file(folder / kFileName);
    CapturingLogSink sink;

    EXPECT_EQ(file.Read(IsJsonObject), "{}");

    EXPECT_THAT(sink.Texts(LogLevel::Warning),
                ElementsAre(KeptAsideWarning(file.path(), "Is a directory")));
    // The folder itself is moved aside, so this works for things that could not be copied as a
    // file.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "progress.json.corrupt"));
}

TEST(AtomicFileTest, ReadClearsTemporariesLeftByInterruptedWritesOfThisFileOnly) {
    TemporaryFolder folder;
    folder.Put("progress.json", "{}");
    // Only this one matches a leftover of the file's own writes: its name followed by .tmp and six
    // characters. The next has fifteen characters there, and the last belongs to another file, so
    // both must stay.
    folder.Put("progress.json.tmpA1b2C3", "half a wri");
    folder.Put("progress.json.tmpkeepme-too-long", "not ours");
    folder.Put("settings.json.tmpA1b2C3", "another file's write");
    const AtomicFile file(folder / kFileName);

    EXPECT_EQ(file.Read(IsJsonObject), "{}");

    EXPECT_THAT(folder.FileNames(), ElementsAre("progress.json", "progress.json.tmpkeepme-too-long",
                                                "settings.json.tmpA1b2C3"));
}

}  // namespace
}  // namespace brickfall
