/*
 * Checks how a level file becomes objects in the running scene. The fixture writes templates and a
 * resources index into a temporary assets folder and gives a service locator the resources system
 * and the level loader. A test then puts a .level file there and calls LoadLevel with the path
 * without its extension. A record's templateId is looked up as a guid in the index, the template
 * is cloned under the record's objectName, and the component records are applied to the clone. The
 * scene and the log show what was built and what was skipped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "framework/SceneRoot.h"
#include "framework/ServiceLocator.h"
#include "framework/resources/ResourcesSystem.h"
#include "framework/save/EntityManager.h"
#include "framework/save/LevelLoaderSystem.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"
#include "tests/framework/save/SaveFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// An assets folder with two templates in its resources index (a crate that is an entity,
// a marker that is not), and the registry with the resources system and the level loader.
class LevelLoaderSystemTest : public SaveFixture {
protected:
    // The files are written before the database is installed over their folder and asked for the
    // index.
    LevelLoaderSystemTest() {
        Put("templates/crate.json", R"({"name": "Crate", "components": [
            {"type": "Entity"}, {"type": "SavedValues", "values": [{"key": "hits", "value": 0}]}]})");
        Put("templates/marker.json",
            R"({"name": "Marker", "components": [{"type": "SceneRoot"}]})");
        // Listed in the index below but no template, so a record asking for g-note passes the
        // lookup and fails only when the file is loaded.
        Put("settings/note.json", R"({"type": "ResourcesDataBase"})");
        Put("resources.json", R"({"type": "ResourcesDataBase", "assets": [
            {"name": "crate", "filePath": "templates/crate", "guid": "g-crate"},
            {"name": "marker", "filePath": "templates/marker", "guid": "g-marker"},
            {"name": "note", "filePath": "settings/note", "guid": "g-note"}]})");
        AssetDatabase& database = AssetDatabase::Install(engine, assets.path());
        // Holds back waking until the constructor ends, so the resources system has its database
        // and the locator its systems before any of them wakes.
        LifecycleBatch batch(engine.lifecycle());
        auto* locator = engine.CreateGameObject("ServiceLocator").AddComponent<ServiceLocator>();
        resources = engine.CreateGameObject("ResourcesSystem").AddComponent<ResourcesSystem>();
        resources->dataBase = AssetRef<ResourcesDataBase>(
            "resources", database.LoadAsset<ResourcesDataBase>("resources"));
        loader = engine.CreateGameObject("LevelLoaderSystem").AddComponent<LevelLoaderSystem>();
        locator->SetSystems({resources, loader});
    }

    // Makes the parent folders first, since a path such as levels/yard.level may name a folder
    // that isn't there yet.
    void Put(const std::string& path, const std::string& content) const {
        std::filesystem::create_directories((assets / path).parent_path());
        assets.Put(path, content);
    }
    // The path as the loader's errors show it: "levels/missing" gives the assets folder followed
    // by levels/missing.level.
    std::string LevelFile(const std::string& path) const {
        return (assets / (path + ".level")).string();
    }
    // Taken before and after a failed load, to show that no root object was left behind.
    int RootCount() { return engine.scenes().GetActiveScene().rootCount(); }

    TemporaryFolder assets;
    // Both point to components owned by the engine; the constructor fills them in.
    ResourcesSystem* resources = nullptr;
    LevelLoaderSystem* loader = nullptr;
};

TEST_F(LevelLoaderSystemTest, EachObjectIsMadeFromItsTemplateNamedAndRestoredUnderItsId) {
    // The three records differ in what they ask of the template: crate-a restores components it
    // has, crate-b brings one it lacks and no entity record, and the marker needs an entity added.
    Put("levels/yard.level", R"({"objects": [
        {"id": "crate-a", "templateId": "g-crate", "objectName": "Crate A", "components": [
            {"$type": "Entity.Data", "name": "Entity", "position": {"x": 4, "y": 0, "z": 8},
             "rotation": {"x": 0, "y": 90, "z": 0}, "scale": {"x": 2, "y": 2, "z": 2}},
            {"$type": "SavedValues.Data", "name": "SavedValues", "values": {"hits": 3}}]},
        {"id": "crate-b", "templateId": "g-crate", "objectName": "Crate B", "components": [
            {"$type": "SavedActiveState.Data", "name": "SavedActiveState", "active": false}]},
        {"id": "marker", "templateId": "g-marker", "objectName": "Start", "components": [
            {"$type": "Entity.Data", "name": "Entity", "position": {"x": 0, "y": 1, "z": 0}}]}]})");
    ASSERT_TRUE(loader->LoadLevel("levels/yard"));

    GameObject* crateA = engine.Find("Crate A");
    ASSERT_TRUE(crateA);
    // Position and scale are small whole numbers that a float holds exactly, so they are compared
    // for equality; the angle gets a tolerance for rounding.
    EXPECT_EQ(crateA->transform().position(), glm::vec3(4.0f, 0.0f, 8.0f));
    EXPECT_NEAR(crateA->transform().eulerAngles().y, 90.0f, 1e-4f);
    EXPECT_EQ(crateA->transform().localScale(), glm::vec3(2.0f));
    // The template starts hits at 0, so the 3 has to come from the level's record.
    EXPECT_EQ(crateA->GetComponent<SavedValues>()->GetValue("hits"), 3.0f);
    EXPECT_EQ(EntityManager::Of(engine).GetEntity("crate-a"), crateA->GetComponent<Entity>());

    // A record for a savable component the template lacks adds one; the identifier is set
    // only by an entity record.
    GameObject* inactive = nullptr;
    // Engine::Find passes over inactive objects, so the switched-off crate is looked for among the
    // scene's roots.
    for (GameObject* root : engine.scenes().GetActiveScene().GetRootGameObjects()) {
        inactive = root->name() == "Crate B" ? root : inactive;
    }
    ASSERT_TRUE(inactive);
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_TRUE(inactive->GetComponent<SavedActiveState>());
    // Without an entity record the clone keeps the identifier it got on waking, and the file's
    // "crate-b" leads to nothing.
    EXPECT_EQ(EntityManager::Of(engine).GetEntity("crate-b"), nullptr);

    GameObject* start = engine.Find("Start");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->GetComponent<Entity>()) << "the marker's template has none; one is added";
    EXPECT_EQ(start->GetComponent<Entity>()->Id(), "marker");
    EXPECT_EQ(start->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));

    // Clones of the crate wake before the file's identifier is set.
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Generated entityId for a new entity: Crate",
                            "Generated entityId for a new entity: Crate",
                            "Generated entityId for a new entity: Start"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(LevelLoaderSystemTest, WhatCannotBeBuiltIsLoggedAndSkippedAndTheRestIsBuilt) {
    // Each record has its own trouble: a guid missing from the index, an indexed file that is no
    // template, a crate with two refused components ahead of a good one, and a marker with a
    // record for a component that can't save.
    Put("levels/odd.level", R"({"objects": [
        {"id": "ghost", "templateId": "nope", "objectName": "Ghost"},
        {"id": "note", "templateId": "g-note", "objectName": "Note"},
        {"id": "crate", "templateId": "g-crate", "objectName": "Crate", "components": [
            {"name": "Unknown"},
            {"name": "SceneRoot"},
            {"$type": "SavedValues.Data", "name": "SavedValues", "values": {"hits": 1}}]},
        {"id": "marker", "templateId": "g-marker", "objectName": "Marker", "components": [
            {"name": "SceneRoot"}]}]})");
    log.Clear();
    // Skipped records don't fail the load; the result is still true.
    ASSERT_TRUE(loader->LoadLevel("levels/odd"));

    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Asserted rather than expected, because the next lines index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Prefab Ghost (nope) not found in resources data base.");
    EXPECT_THAT(errors[1], StartsWith((assets / "settings/note.json").string() + ": "))
        << "an indexed file that is no template gives the loader's own error";
    // The lines follow the file: the crate is cloned and wakes, then its records are tried in
    // turn, and the last line is the marker's. The marker's template has no entity, so no
    // identifier is generated for it.
    EXPECT_THAT(log.Texts(LogLevel::Info), ElementsAre("Generated entityId for a new entity: Crate",
                                                       "Unable to create component Unknown",
                                                       "Unable to create component SceneRoot",
                                                       "Unable to create component SceneRoot"));
    GameObject* crate = engine.Find("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->GetComponent<SceneRoot>(), nullptr) << "a type that can't save is not added";
    // This record comes after the two refused ones, so a refusal doesn't end the work on an
    // object.
    EXPECT_EQ(crate->GetComponent<SavedValues>()->GetValue("hits"), 1.0f);
    ASSERT_TRUE(engine.Find("Marker"));
    // The one SceneRoot is the template's own; the refused record neither added a second nor took
    // it away.
    EXPECT_EQ(engine.Find("Marker")->GetComponents<SceneRoot>().size(), 1u);
    EXPECT_EQ(engine.Find("Ghost"), nullptr);
    EXPECT_EQ(engine.Find("Note"), nullptr);
}

TEST_F(LevelLoaderSystemTest, AFileThatCannotBeReadBuildsNothing) {
    Put("levels/broken.level", R"({"objects": [{"id": "a")");
    Put("levels/wrong.level", R"({"objects": [{"id": "a", "templateId": 3}]})");
    // Readable, but with the wrong extension: the loader appends .level, so "levels/real" must not
    // find it.
    Put("levels/real.json", R"({"objects": []})");
    // The first two paths are refused for their form, the next two lead to no file, and the last
    // two files exist but fail as JSON or on a field's type. Each text is only the start of the
    // error, as the JSON parser adds its own details.
    const std::pair<std::string, std::string> cases[] = {
        {"../outside",
         "[LevelLoaderSystem] '../outside' is not an asset path (relative, "
         "'/'-separated, no '..')"},
        {"/etc/passwd",
         "[LevelLoaderSystem] '/etc/passwd' is not an asset path (relative, "
         "'/'-separated, no '..')"},
        {"levels/missing", LevelFile("levels/missing") + ": no such file"},
        {"levels/real", LevelFile("levels/real") + ": no such file"},
        {"levels/broken", LevelFile("levels/broken") + ": not valid JSON: "},
        {"levels/wrong",
         LevelFile("levels/wrong") + ": field 'objects[0].templateId': expected a string, got 3"},
    };
    const int roots = RootCount();
    for (const auto& [path, error] : cases) {
        // Cleared each round, so the count of one error holds for this path alone.
        log.Clear();
        EXPECT_FALSE(loader->LoadLevel(path)) << path;
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << path;
        EXPECT_THAT(log.Texts(LogLevel::Error)[0], StartsWith(error));
    }
    EXPECT_EQ(RootCount(), roots);
}

TEST_F(LevelLoaderSystemTest, WithoutAResourcesDatabaseNothingIsBuilt) {
    Put("levels/yard.level", R"({"objects": [{"id": "a", "templateId": "g-crate"}]})");
    // Takes the database away but leaves the system registered with the locator.
    resources->dataBase = {};
    const int roots = RootCount();
    EXPECT_FALSE(loader->LoadLevel("levels/yard"));
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("[LevelLoaderSystem] No ResourcesSystem with a resources database "
                            "to find templates in"));
    EXPECT_EQ(RootCount(), roots);
}

}  // namespace
}  // namespace brickfall::testing
