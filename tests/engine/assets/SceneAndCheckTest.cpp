/*
 * Runs scene loading and the whole-database check over small JSON files that the tests write
 * themselves. The fixture lays down one template and one scene and registers the scenes with the
 * engine. Tests then either load that scene and run a frame, or write faulty files and read the
 * list CheckAll returns. Loading reports trouble through the log, checking only through its
 * returned messages, and both name the file first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

class SceneAndCheckTest : public ::testing::Test, public AssetFixture {
protected:
    SceneAndCheckTest() {
        Put("templates/star", R"({"name": "Star", "components": [{"type": "Brick"}]})");
        // Rig's partner is a path from Rig to a child listed after the component, so it can only
        // be resolved once the nested template instance exists.
        Put("scenes/main_menu", R"({"objects": [
            {"name": "Rig", "components": [{"type": "Brick", "partner": "Star"}],
             "children": [{"instance": "templates/star"}]},
            {"name": "Light"} ]})");
        database->RegisterScenes(engine.scenes());
    }
    CapturingLogSink log;
};

TEST_F(SceneAndCheckTest, SceneFilesLoadByTheirPascalCaseName) {
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    engine.RunFrame();
    Scene& scene = engine.scenes().GetActiveScene();
    EXPECT_EQ(scene.name(), "MainMenu");
    // Rig and Light are the roots; Star hangs under Rig and is not counted.
    ASSERT_EQ(scene.rootCount(), 2);
    GameObject* rig = engine.Find("Rig");
    ASSERT_TRUE(rig);
    Brick* star = engine.Find("Rig/Star")->GetComponent<Brick>();
    // The file names an object, yet the field ends up holding the Brick on that object.
    EXPECT_EQ(rig->GetComponent<Brick>()->partner.Get(), star);
    EXPECT_EQ(rig->GetComponent<Brick>()->awakes, 1);
    EXPECT_EQ(star->awakes, 1);
}

TEST_F(SceneAndCheckTest, BrokenSceneLogsOnceAndStaysEmpty) {
    // Replaces the file after its scene was registered. Rig is valid and comes before the bad
    // object, so a root count of 0 shows that nothing read earlier is left behind.
    Put("scenes/main_menu", R"({"objects": [{"name": "Rig"}, {"name": "Bad", "speed": 1}]})");
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame();
    EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 0);
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre(File("scenes/main_menu") + ": object 'Bad', field 'speed': unknown field"));
}

TEST_F(SceneAndCheckTest, CheckReportsEveryProblemOnceEachNamingItsFile) {
    Put("settings/fine", R"({"type": "Catalogue", "piece": "templates/star"})");
    // The misspelled key is the fault under test; correcting it would leave three problems instead
    // of four.
    Put("settings/typo", R"({"type": "Catalogue", "verison": 2})");
    Put("settings/track", R"({"type": "Catalogue", "piece": "templates/track/piece_a"})");
    Put("templates/bad", R"({"name": "B", "components": [{"type": "Brick", "hits": true}]})");
    // One bad template counts twice: once for its own file and once for the scene that uses it.
    Put("scenes/game", R"({"objects": [{"instance": "templates/bad"}]})");
    const std::vector<std::string> problems = database->CheckAll();
    ASSERT_THAT(problems, SizeIs(4));
    // Problems come back in path order, scenes before settings before templates, not in the order
    // the files were written.
    EXPECT_THAT(problems[0], StartsWith(File("scenes/game") + ": "));
    EXPECT_THAT(problems[1], StartsWith(File("settings/track") + ": field 'piece': can't use"));
    EXPECT_THAT(problems[1], HasSubstr("piece_a.json: no such file"));
    EXPECT_THAT(problems[2], StartsWith(File("settings/typo") + ": field 'verison'"));
    EXPECT_THAT(problems[3], StartsWith(File("templates/bad") + ": object 'B'"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "the checker reports, it does not log";
    EXPECT_TRUE(engine.FindObjectsOfType<Brick>(false).empty()) << "nothing checked woke up";
}

TEST_F(SceneAndCheckTest, ExampleScenesAreCheckedAsScenesAndTheirDataAsAssets) {
    Put("examples/shop", R"({"objects": [{"name": "Till", "components": [{"type": "Brick"}]}]})");
    Put("examples/shop/prices", R"({"type": "Catalogue", "version": 2})");
    EXPECT_THAT(database->CheckAll(), ::testing::IsEmpty());
    // The second check sees the new file, and the shop files still add nothing.
    Put("examples/broken", R"({"objects": [{"name": "Till", "speed": 1}]})");
    EXPECT_THAT(database->CheckAll(), ElementsAre(File("examples/broken") +
                                                  ": object 'Till', field 'speed': unknown field"));
}

TEST_F(SceneAndCheckTest, AnExampleFolderKeepsItsOwnScenesAndTemplates) {
    Put("examples/demo/templates/bad", R"({"name": "B", "components": [{"type": "Nope"}]})");
    Put("examples/demo/scenes/bad", R"({"objects": [{"name": "S", "speed": 1}]})");
    Put("examples/demo/settings/bad", R"({"type": "Catalogue", "verison": 2})");
    // With only a name this would pass as a template; the missing type is a problem because the
    // file is read as a data asset.
    Put("examples/templates/loose", R"({"name": "L"})");
    const std::vector<std::string> problems = database->CheckAll();
    ASSERT_THAT(problems, SizeIs(4));
    EXPECT_EQ(problems[0],
              File("examples/demo/scenes/bad") + ": object 'S', field 'speed': unknown field");
    EXPECT_THAT(problems[1], StartsWith(File("examples/demo/settings/bad") + ": field 'verison'"));
    EXPECT_THAT(problems[2], StartsWith(File("examples/demo/templates/bad") + ": object 'B'"));
    EXPECT_EQ(problems[3],
              File("examples/templates/loose") + ": a data asset is an object with its \"type\"")
        << "only a named example's own folders hold its scenes and templates";
}

}  // namespace
}  // namespace brickfall::testing
