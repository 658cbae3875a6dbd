/*
 * Checks the path from a name or guid to a loaded asset. The first tests cover the index alone, a
 * list of entries searched for exact matches, and the rule that derives a resource path from a
 * file path. The rest write small JSON files into a temporary folder, load an index from there and
 * let the system look up an entry and load its file through the asset database. The log tells the
 * failures apart: an unknown entry is a warning, while an unreadable file or a missing index is an
 * error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/FrameworkTypes.h"
#include "framework/resources/ResourcesDataBase.h"
#include "framework/resources/ResourcesSystem.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;

// A data asset to load by name.
struct Note {
    std::string text;
    // Ties the JSON key "text" to the member, so that the loader can fill it.
    static void Describe(TypeBuilder<Note>& type) { type.Field("text", &Note::text); }
};

// Two items share the name "star"; each lookup must find the first.
ResourcesDataBase Index() {
    // An entry is given as name, resource path, file path and guid. Besides the name, the guid
    // "g1" and the path "settings/game" also occur twice, so each kind of lookup has a duplicate
    // to decide.
    ResourcesDataBase index;
    index.assets = {
        {"star", "templates/pickups/star", "assets/templates/pickups/star.json", "g1"},
        {"star", "templates/old/star", "assets/templates/old/star.json", "g2"},
        {"game", "settings/game", "assets/settings/game.json", "g3"},
        {"other", "settings/game", "assets/settings/game.json", "g1"},
    };
    return index;
}

TEST(ResourcesDataBase, LookupsTakeTheFirstExactMatchOrNone) {
    const ResourcesDataBase index = Index();
    struct Case {
        const AssetItem* found;
        const AssetItem* expected;
    };
    // Addresses are compared, not contents, as only that tells which of two entries sharing a key
    // was found. Case counts, and an empty name matches nothing.
    const std::vector<Case> cases = {
        {index.GetAssetItemByName("star"), &index.assets[0]},
        {index.GetAssetItemByName("Star"), nullptr},
        {index.GetAssetItemByName(""), nullptr},
        {index.GetAssetItemByGuid("g1"), &index.assets[0]},
        {index.GetAssetItemByGuid("g2"), &index.assets[1]},
        {index.GetAssetItemByGuid("G2"), nullptr},
        {index.GetAssetItemByResourcePath("settings/game"), &index.assets[2]},
        {index.GetAssetItemByResourcePath("settings/game.json"), nullptr},
    };
    for (std::size_t at = 0; at < cases.size(); ++at) {
        EXPECT_EQ(cases[at].found, cases[at].expected) << "case " << at;
    }
    ASSERT_TRUE(index.GetResourcePathByGuid("g3"));
    EXPECT_EQ(*index.GetResourcePathByGuid("g3"), "settings/game");
    // The path comes back as a pointer, so an unknown guid gives null and can be told from an
    // empty path.
    EXPECT_EQ(index.GetResourcePathByGuid("nope"), nullptr);
    EXPECT_EQ(ResourcesDataBase().GetAssetItemByName("star"), nullptr);
}

TEST(ResourcesDataBase, ResourcePathIsWhatFollowsTheLastResourcesFolderWithoutExtension) {
    // The last "Resources" folder counts, and only the last extension goes: "one.level.json" keeps
    // "one.level". A dot in a folder name, as in "Sprites.v2/icon", is not taken for an extension,
    // and "resources" in lower case is not the folder looked for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Assets/Resources/Prefabs/Resources/Enemies/Orc.prefab", "Enemies/Orc"},
        {"Assets/Resources/Levels/one.level.json", "Levels/one.level"},
        {"Assets/Resources/Sprites.v2/icon", "Sprites.v2/icon"},
        {"/Resources/top.json", "top"},
        // No resources folder: only the extension goes.
        {"assets/settings/game.json", "assets/settings/game"},
        {"Assets/resources/x.json", "Assets/resources/x"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ResourcesDataBase::GetResourcePathWithoutExtension(path), expected) << path;
    }
}

// An assets folder with the framework's types and a note type, and a ResourcesSystem.
class ResourcesSystemTest : public ::testing::Test {
protected:
    ResourcesSystemTest() {
        // Types have to be known before a file naming them is loaded, and the index file has to be
        // written before the load at the end of this constructor.
        FrameworkTypes::Register(TypeRegistry::Of(engine));
        TypeRegistry::Of(engine).AddAsset<Note>("Note");
        database = &AssetDatabase::Install(engine, folder.path());
        Put("notes/first", R"({"type": "Note", "text": "first"})");
        Put("notes/second", R"({"type": "Note", "text": "second"})");
        Put("templates/star", R"({"name": "Star"})");
        // Each entry serves a case: two share the name "note", "star" is a template and not a data
        // asset, and the file of "gone" is never written.
        Put("resources", R"({"type": "ResourcesDataBase", "id": "main", "assets": [
            {"name": "note", "filePath": "notes/first", "guid": "a1"},
            {"name": "note", "filePath": "notes/second", "guid": "a2"},
            {"name": "star", "filePath": "templates/star", "guid": "a3"},
            {"name": "gone", "filePath": "notes/gone", "guid": "a4"}]})");
        system = engine.CreateGameObject("Resources").AddComponent<ResourcesSystem>();
        system->dataBase = AssetRef<ResourcesDataBase>(
            "resources", database->LoadAsset<ResourcesDataBase>("resources"));
    }
    // Takes the path as the database does, without extension, and creates missing folders first so
    // that nested paths can be written.
    void Put(const std::string& path, const std::string& json) const {
        std::filesystem::create_directories((folder / path).parent_path());
        folder.Put(path + ".json", json);
    }

    CapturingLogSink log;
    // Declared before the engine and so destroyed after it: the files stay in place for as long as
    // the engine exists.
    TemporaryFolder folder;
    Engine engine;
    AssetDatabase* database = nullptr;
    ResourcesSystem* system = nullptr;
};

TEST_F(ResourcesSystemTest, LoadsDataAssetsAndTemplatesByNameTheFirstOfTwoWins) {
    const std::shared_ptr<Note> note = system->LoadByName<Note>("note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "first");
    // The pointers are equal, so loading by name and loading by path share one object instead of
    // reading a second copy.
    EXPECT_EQ(note, database->LoadAsset<Note>("notes/first"));
    GameObject* star = system->LoadByName<GameObject>("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name(), "Star");
    ASSERT_TRUE(system->GetFilePathByGuid("a2"));
    EXPECT_EQ(*system->GetFilePathByGuid("a2"), "notes/second");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesSystemTest, MissingEntriesGiveNoneAndSayWhich) {
    // Differs from the indexed "note" only in its capital letter, which is enough for no match.
    EXPECT_EQ(system->LoadByName<Note>("Note"), nullptr);
    EXPECT_EQ(system->LoadByName<GameObject>("ghost"), nullptr);
    EXPECT_EQ(system->GetFilePathByGuid("zz"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("[ResourcesSystem] No asset named 'Note' in the resources database",
                            "[ResourcesSystem] No asset named 'ghost' in the resources database",
                            "[ResourcesSystem] No asset with guid 'zz' in the resources database"));
}

TEST_F(ResourcesSystemTest, AnIndexedFileThatDoesNotLoadAsTheTypeGivesTheLoadersError) {
    // Both names are in the index, so the lookup succeeds and the load fails: the template has no
    // "type", and the other file does not exist. The caller gets null in both cases, and only the
    // log tells why.
    EXPECT_EQ(system->LoadByName<Note>("star"), nullptr);
    EXPECT_EQ(system->LoadByName<Note>("gone"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre(folder.path().string() +
                                "/templates/star.json: a data asset is an object with its \"type\"",
                            folder.path().string() + "/notes/gone.json: no such file"));
}

TEST_F(ResourcesSystemTest, WithoutADatabaseEveryLookupSaysSo) {
    // An empty reference stands for a system on which no index was set. Even keys that were found
    // before now give null, with one error for each lookup.
    system->dataBase = {};
    EXPECT_EQ(system->LoadByName<Note>("note"), nullptr);
    EXPECT_EQ(system->GetFilePathByGuid("a1"), nullptr);
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("[ResourcesSystem] No resources database is set",
                            "[ResourcesSystem] No resources database is set"));
}

TEST_F(ResourcesSystemTest, AnIndexNamingAPathOutsideTheFolderIsRefused) {
    // The first path is acceptable and the second is not, so the error names element 1, and that
    // single path makes the whole index fail to load.
    Put("bad", R"({"type": "ResourcesDataBase", "excludePaths": ["scenes", "../up"]})");
    // An absolute path is refused in the same way as one that climbs out with "..".
    Put("worse", R"({"type": "ResourcesDataBase", "assets": [{"filePath": "/etc/passwd"}]})");
    EXPECT_EQ(database->LoadAsset<ResourcesDataBase>("bad"), nullptr);
    EXPECT_EQ(database->LoadAsset<ResourcesDataBase>("worse"), nullptr);
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre(folder.path().string() +
                        "/bad.json: field 'excludePaths[1]': '../up' is not an asset path "
                        "(relative, '/'-separated, no '..')",
                    folder.path().string() +
                        "/worse.json: field 'assets[0].filePath': '/etc/passwd' is not an asset "
                        "path (relative, '/'-separated, no '..')"));
}

}  // namespace
}  // namespace brickfall::testing
