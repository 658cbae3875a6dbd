/*
 * Checks the tool that lists an assets folder's JSON files in an index. Most tests fill a
 * temporary folder and call either ResourcesIndexer directly, through Written, or the command
 * line, through RunTool, which returns the status and texts. One of them then loads the written
 * index into an engine and finds assets by it. The last two need no such folder: one compares the
 * index shipped with the sources against a new one, the other checks wrong command lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/FrameworkTypes.h"
#include "framework/resources/ResourcesSystem.h"
#include "tests/support/Outcome.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/ResourcesIndexTool.h"
#include "tools/ResourcesIndexer.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

Outcome RunTool(const std::vector<std::string>& arguments) {
    return Outcome::Of(&ResourcesIndexTool::Main, arguments);
}

// Keeps the index order, so the ElementsAre checks on the result also pin the sorting.
std::vector<std::string> FilePaths(const ResourcesDataBase& index) {
    std::vector<std::string> paths;
    for (const AssetItem& item : index.assets) {
        paths.push_back(item.filePath);
    }
    return paths;
}

// An assets folder with a scene, two settings and a template in a subfolder.
class ResourcesIndexerTest : public ::testing::Test {
protected:
    ResourcesIndexerTest() {
        Put("scenes/bootstrap", R"({"objects": []})");
        // Typed as an index itself so that a test can load it as a ResourcesDataBase; its id tells
        // it from the real index.
        Put("settings/game", R"({"type": "ResourcesDataBase", "id": "not the index"})");
        Put("settings/other", "{}");
        Put("templates/pickups/star", R"({"name": "Star"})");
    }
    void Put(const std::string& path, const std::string& json) const {
        // TemporaryFolder's own Put expects the parent folder to exist.
        std::filesystem::create_directories((assets / path).parent_path());
        assets.Put(path + ".json", json);
    }
    ResourcesDataBase Written(const std::string& index = "resources") const {
        const ResourcesIndexer::Result result = ResourcesIndexer(assets.path()).Write(index);
        // An EXPECT with an empty fallback, since ASSERT macros need a function that returns void;
        // after a failure the test goes on with an empty index.
        EXPECT_TRUE(result.index) << result.error;
        return result.index.value_or(ResourcesDataBase{});
    }
    std::string Folder() const { return assets.path().filename().string(); }

    TemporaryFolder assets;
};

TEST_F(ResourcesIndexerTest, IndexesEveryJsonFileByPathWithNameFullPathAndGuid) {
    assets.Put("notes.txt", "not an asset");
    const ResourcesDataBase index = Written();
    EXPECT_THAT(FilePaths(index), ElementsAre("scenes/bootstrap", "settings/game", "settings/other",
                                              "templates/pickups/star"));
    const AssetItem& star = index.assets.back();
    EXPECT_EQ(star.name, "star");
    EXPECT_EQ(star.fullPath, Folder() + "/templates/pickups/star.json");
    // regex_match must cover the whole string, so this means exactly 32 lowercase hex digits.
    const std::regex hex32("[0-9a-f]{32}");
    std::set<std::string> guids;
    for (const AssetItem& item : index.assets) {
        EXPECT_TRUE(std::regex_match(item.guid, hex32)) << item.guid;
        guids.insert(item.guid);
    }
    EXPECT_EQ(guids.size(), index.assets.size());
}

TEST_F(ResourcesIndexerTest, ReindexingKeepsIdExcludesAndGuidsOfKnownFiles) {
    const ResourcesDataBase first = Written();
    ResourcesDataBase edited = first;
    edited.id = "main";
    edited.excludePaths = {"scenes", "settings/other"};
    // The existing index file is the input for what must survive: id, excludePaths and guids come
    // back from it on the next write.
    assets.Put("resources.json", ResourcesIndexer::ToJson(edited).dump());
    std::filesystem::remove(assets / "templates/pickups/star.json");
    Put("templates/pickups/coin", R"({"name": "Coin"})");

    // Excluding the scenes folder and settings/other and deleting star leaves settings/game of the
    // first four files, and coin is new. The index's own resources.json is in the folder by now
    // and must not be listed.
    const ResourcesDataBase second = Written();
    EXPECT_EQ(second.id, "main");
    EXPECT_THAT(second.excludePaths, ElementsAre("scenes", "settings/other"));
    EXPECT_THAT(FilePaths(second), ElementsAre("settings/game", "templates/pickups/coin"));
    EXPECT_EQ(second.assets[0].guid, first.GetAssetItemByResourcePath("settings/game")->guid);
    // The new file gets a guid unknown to the first index, so the removed star's is not reused.
    EXPECT_EQ(first.GetAssetItemByGuid(second.assets[1].guid), nullptr);
}

TEST_F(ResourcesIndexerTest, TheWrittenIndexServesTheGame) {
    const Outcome outcome = RunTool({assets.path().string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "indexed 4 assets in " + assets.path().string() + "/resources.json\n");

    // Declared before the engine, so it is there for the whole load; the test ends by requiring
    // that nothing was logged.
    CapturingLogSink log;
    Engine engine;
    FrameworkTypes::Register(TypeRegistry::Of(engine));
    AssetDatabase& database = AssetDatabase::Install(engine, assets.path());
    auto* system = engine.CreateGameObject("Resources").AddComponent<ResourcesSystem>();
    system->dataBase = AssetRef<ResourcesDataBase>(
        "resources", database.LoadAsset<ResourcesDataBase>("resources"));
    ASSERT_TRUE(system->dataBase);
    // Lookup goes by the file name, star; the object inside is named Star.
    GameObject* star = system->LoadByName<GameObject>("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name(), "Star");
    const AssetItem* game = system->dataBase->GetAssetItemByName("game");
    ASSERT_TRUE(game);
    const std::shared_ptr<ResourcesDataBase> loaded = system->LoadByName<ResourcesDataBase>("game");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, "not the index");
    EXPECT_EQ(*system->GetFilePathByGuid(game->guid), "settings/game");
    EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(ResourcesIndexerTest, SharedNamesAreNotedAndFilesOutsideTheFolderLeftOut) {
    Put("scenes/star", R"({"objects": []})");
    TemporaryFolder outside;
    outside.Put("secret.json", "{}");
    // The link lies inside the folder but its target does not, and the target decides.
    std::filesystem::create_symlink(outside / "secret.json", assets / "settings/secret.json");
    assets.Put("settings/my notes.json", "{}");

    const Outcome outcome = RunTool({assets.path().string(), "settings/resources"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("resources_index: the name 'star' is shared; lookups by "
                                       "name find the first of them\n"));
    EXPECT_THAT(outcome.err, HasSubstr("left out " + (assets / "settings/secret.json").string() +
                                       ": it lies outside the assets folder\n"));
    EXPECT_THAT(outcome.err, HasSubstr("left out " + (assets / "settings/my notes.json").string() +
                                       ": its name is not an asset path"));
    EXPECT_TRUE(std::filesystem::exists(assets / "settings/resources.json"));
    // The four files of the fixture plus scenes/star; the link, the name with a space and the
    // index itself don't count.
    EXPECT_THAT(outcome.out, HasSubstr("indexed 5 assets"));
}

TEST_F(ResourcesIndexerTest, RefusesAnIndexOutsideTheFolderAndWritesNothing) {
    TemporaryFolder elsewhere;
    // A path is refused for its form as well: a//b, the empty path and ./resources would not leave
    // the folder, yet get the same message.
    const std::vector<std::string> outside = {
        "../resources", (elsewhere / "resources").string(), "settings/../../resources", "a//b", "",
        "./resources",
    };
    for (const std::string& index : outside) {
        const Outcome outcome = RunTool({assets.path().string(), index});
        EXPECT_EQ(outcome.status, ResourcesIndexTool::kFailed) << index;
        EXPECT_EQ(outcome.err, "resources_index: '" + index +
                                   "' is outside the assets folder (an asset path is relative, "
                                   "'/'-separated, without '..')\n");
    }
    // The absolute path would have written here; both paths with two dots would have ended up as
    // resources.json in the parent folder.
    EXPECT_THAT(elsewhere.FileNames(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(assets.path().parent_path() / "resources.json"));
}

// However the folder is typed, the index is the same file, and no backup of it is left.
TEST_F(ResourcesIndexerTest, TheIndexIsTheSameHoweverTheFolderIsTypedAndLeavesNoBackup) {
    ASSERT_EQ(RunTool({assets.path().string()}).status, 0);
    const std::string first = assets.Contents("resources.json");
    // The last part of these spellings is empty, one dot or two dots, so the folder name that
    // starts each full path can't simply be taken from what was typed.
    for (const std::string& typed : {assets.path().string() + "/", assets.path().string() + "/.",
                                     (assets / "scenes" / "..").string()}) {
        ASSERT_EQ(RunTool({typed}).status, 0) << typed;
        EXPECT_EQ(assets.Contents("resources.json"), first) << typed;
    }
    EXPECT_THAT(first, HasSubstr("\"" + Folder() + "/templates/pickups/star.json\""));
    EXPECT_FALSE(std::filesystem::exists(assets / "resources.json.bak"));
}

TEST_F(ResourcesIndexerTest, ABrokenIndexIsReportedAndLeftAsItWas) {
    const std::string broken = R"({"type": "ResourcesDataBase", "assets": [{"nam": "x"}]})";
    assets.Put("resources.json", broken);
    const Outcome outcome = RunTool({assets.path().string()});
    EXPECT_EQ(outcome.status, ResourcesIndexTool::kFailed);
    EXPECT_EQ(outcome.err, "resources_index: " + (assets / "resources.json").string() +
                               ": field 'assets[0].nam': unknown field\n");
    // Overwriting would lose whatever id, excludes and guids the old file holds, so a file that
    // can't be read must stay.
    EXPECT_EQ(assets.Contents("resources.json"), broken);
}

TEST(ShippedResourcesIndex, ListsEveryShippedAssetRunTheToolAfterAddingOne) {
    const std::filesystem::path shipped = BRICKFALL_SOURCE_ASSETS;
    // Builds the list afresh from the source folder, to be held against the index file stored
    // there.
    const ResourcesIndexer::Result current =
        ResourcesIndexer(shipped).Build(ResourcesIndexer::kDefaultIndex);
    ASSERT_TRUE(current.index) << current.error;
    // Zones and kinds share file names by design (tiles/city/flat, tiles/desert/flat): those
    // are found by path. Nothing else may give a note.
    std::vector<std::string> unexpected;
    std::copy_if(current.notes.begin(), current.notes.end(), std::back_inserter(unexpected),
                 [](const std::string& note) {
                     return note.find("is shared; lookups by name find the first of them") ==
                            std::string::npos;
                 });
    EXPECT_THAT(unexpected, IsEmpty());
    CapturingLogSink log;
    Engine engine;
    FrameworkTypes::Register(TypeRegistry::Of(engine));
    const auto index = AssetDatabase(engine, shipped).LoadAsset<ResourcesDataBase>("resources");
    ASSERT_TRUE(index);
    EXPECT_EQ(FilePaths(*index), FilePaths(*current.index))
        << "run: resources_index " << shipped.string();
}

TEST(ResourcesIndexTool, WrongCommandLinesPrintUsage) {
    // No folder, an empty folder name and one argument too many.
    const std::vector<std::vector<std::string>> wrong = {{}, {""}, {"a", "b", "c"}};
    for (const auto& arguments : wrong) {
        const Outcome outcome = RunTool(arguments);
        EXPECT_EQ(outcome.status, ResourcesIndexTool::kUsageError);
        EXPECT_THAT(outcome.err, HasSubstr("usage: resources_index ASSETS_DIR [INDEX]"));
    }
    // A well-formed call on a folder that doesn't exist is a failure, not a usage error.
    const Outcome missing = RunTool({"/nonexistent/assets"});
    EXPECT_EQ(missing.status, ResourcesIndexTool::kFailed);
    EXPECT_EQ(missing.err, "resources_index: no assets folder at /nonexistent/assets\n");
}

}  // namespace
}  // namespace brickfall::testing
