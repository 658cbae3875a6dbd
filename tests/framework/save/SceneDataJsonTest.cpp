/*
 * Round-trips a saved scene through JSON text and checks that objects, component record types and
 * values survive, that left-out fields fall back to defaults, and that bad text gives no data but
 * an error naming the field. The tests that read text go through the fixture's Read, which
 * supplies the engine's record registry and the label that starts the expected messages. Writing
 * uses the same registry, so the tags put into the text are the ones looked up again. The last
 * test builds a registry of its own to check which registrations are refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/save/ComponentDataTypes.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"
#include "framework/save/SceneDataJson.h"
#include "tests/framework/save/SaveFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::StartsWith;

class SceneDataJsonTest : public SaveFixture {
protected:
    // Fetched from the fixture's engine on each call, so Write and Read in one test agree on the
    // "$type" tags.
    const ComponentDataTypes& Kinds() { return ComponentDataTypes::Of(engine); }
    SceneDataJson::Result Read(std::string_view text) {
        return SceneDataJson::Read(text, Kinds(), "level.level");
    }
};

TEST_F(SceneDataJsonTest, EveryKindReadsBackAsItselfWithItsExactValues) {
    SceneData scene;
    ObjectData& object = scene.objects.emplace_back();
    object.id = "crate";
    object.templateId = "0123abcd";
    object.objectName = "Crate A";
    // The four records are pushed in the order pose, active, values, plain, and the checks below
    // find them by index 0 to 3, so a new record belongs at the end.
    auto pose = std::make_unique<Entity::Data>();
    pose->name = "Entity";
    // These numbers need full float precision in the text, because they are compared with ==
    // below. With six significant digits -123456.7 would become -123457, and with six fixed
    // decimals 1e-7 would become 0.
    pose->position = {0.1f, 1e-7f, -123456.7f};
    pose->parentId = "room";
    auto active = std::make_unique<SavedActiveState::Data>();
    active->name = "SavedActiveState";
    active->active = false;
    auto values = std::make_unique<SavedValues::Data>();
    values->name = "SavedValues";
    // The key with an accent checks that text outside ASCII survives as a map key.
    values->values = {{"coins", 0.3f}, {"héllo", 2.0f}};
    auto plain = std::make_unique<ComponentData>();
    plain->name = "SavedNote";
    object.components.push_back(std::move(pose));
    object.components.push_back(std::move(active));
    object.components.push_back(std::move(values));
    object.components.push_back(std::move(plain));

    const SceneDataJson::Result read = Read(SceneDataJson::Write(scene, Kinds()));
    // Stops the test with the reader's message, as the lines below dereference the data.
    ASSERT_TRUE(read.data) << read.error;
    ASSERT_EQ(read.data->objects.size(), 1u);
    const ObjectData& back = read.data->objects[0];
    EXPECT_EQ(back.id, "crate");
    EXPECT_EQ(back.templateId, "0123abcd");
    EXPECT_EQ(back.objectName, "Crate A");
    ASSERT_EQ(back.components.size(), 4u);
    const auto* backPose = dynamic_cast<const Entity::Data*>(back.components[0].get());
    ASSERT_TRUE(backPose);
    EXPECT_EQ(backPose->position, glm::vec3(0.1f, 1e-7f, -123456.7f));
    // The pose's scale was not set above, so this shows that a default survives the round trip
    // too.
    EXPECT_EQ(backPose->scale, glm::vec3(1.0f));
    EXPECT_EQ(backPose->parentId, "room");
    const auto* backActive = dynamic_cast<const SavedActiveState::Data*>(back.components[1].get());
    ASSERT_TRUE(backActive);
    EXPECT_FALSE(backActive->active);
    const auto* backValues = dynamic_cast<const SavedValues::Data*>(back.components[2].get());
    ASSERT_TRUE(backValues);
    EXPECT_EQ(backValues->values, (std::map<std::string, float>{{"coins", 0.3f}, {"héllo", 2.0f}}));
    // A dynamic_cast to the base type would succeed for any derived record. typeid on a reference
    // gives the actual type, which proves that no more specific record was made.
    const ComponentData& plainBack = *back.components[3];
    EXPECT_EQ(typeid(plainBack), typeid(ComponentData));
    EXPECT_EQ(plainBack.name, "SavedNote");
}

TEST_F(SceneDataJsonTest, LeftOutFieldsKeepTheirDefaults) {
    const SceneDataJson::Result empty = Read("{}");
    ASSERT_TRUE(empty.data) << empty.error;
    EXPECT_TRUE(empty.data->objects.empty());
    // One axis of one vector is given: position starts at zero and takes y = 2, while the absent
    // scale stays at 1 on all axes.
    const SceneDataJson::Result sparse =
        Read(R"({"objects": [{"components": [{"$type": "Entity.Data", "position": {"y": 2}}]}]})");
    ASSERT_TRUE(sparse.data) << sparse.error;
    const ObjectData& object = sparse.data->objects.at(0);
    EXPECT_EQ(object.id, "");
    const auto& pose = dynamic_cast<const Entity::Data&>(*object.components.at(0));
    EXPECT_EQ(pose.name, "");
    EXPECT_EQ(pose.position, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(pose.scale, glm::vec3(1.0f));
    // An absent parent reads as no value, which is distinct from the empty string that id and name
    // fall back to.
    EXPECT_EQ(pose.parentId, std::nullopt);
}

TEST_F(SceneDataJsonTest, AnyFaultMakesTheWholeTextUnreadableAndNamesTheField) {
    // Each pair holds a text and its exact error. Paths join members with dots and list positions
    // with zero-based brackets, as in objects[0].components[0].position.x. A component without
    // "$type" is read as the plain base record, so "position" is unknown there. The value 1e39 is
    // a valid JSON number and fits a double, but exceeds the float maximum of about 3.4e38.
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2]", "level.level: expected an object, got [1,2]"},
        {R"({"objects": 3})", "level.level: field 'objects': expected a list, got 3"},
        {R"({"objects": [], "extra": 1})", "level.level: field 'extra': unknown field"},
        {R"({"objects": [{"id": 5}]})",
         "level.level: field 'objects[0].id': expected a string, got 5"},
        {R"({"objects": [{"id": "a", "colour": 1}]})",
         "level.level: field 'objects[0].colour': unknown field"},
        {R"({"objects": [{"components": [7]}]})",
         "level.level: field 'objects[0].components[0]': expected an object, got 7"},
        {R"({"objects": [{"components": [{"$type": "Nope.Data"}]}]})",
         "level.level: field 'objects[0].components[0].$type': unknown record type 'Nope.Data'"},
        {R"({"objects": [{"components": [{"$type": 1}]}]})",
         "level.level: field 'objects[0].components[0].$type': expected a string, got 1"},
        {R"({"objects": [{"components": [{"name": "Entity", "position": {"x": 1}}]}]})",
         "level.level: field 'objects[0].components[0].position': unknown field"},
        {R"({"objects": [{"components": [{"$type": "Entity.Data", "position": {"x": "1"}}]}]})",
         "level.level: field 'objects[0].components[0].position.x': expected a number, got \"1\""},
        {R"({"objects": [{"components": [{"$type": "Entity.Data", "position": {"w": 1}}]}]})",
         "level.level: field 'objects[0].components[0].position.w': unknown field"},
        {R"({"objects": [{"components": [{"$type": "Entity.Data", "scale": {"x": 1e39}}]}]})",
         "level.level: field 'objects[0].components[0].scale.x': the number 1e+39 is out of "
         "a float's range"},
        {R"({"objects": [{"components": [{"$type": "Entity.Data", "parentId": 3}]}]})",
         "level.level: field 'objects[0].components[0].parentId': expected a string, got 3"},
        {R"({"objects": [{"components": [{"$type": "SavedValues.Data", "values": [1]}]}]})",
         "level.level: field 'objects[0].components[0].values': expected an object, got [1]"},
        {R"({"objects": [{"components": [{"$type": "SavedActiveState.Data", "active": 1}]}]})",
         "level.level: field 'objects[0].components[0].active': expected true or false, got 1"},
    };
    for (const auto& [text, error] : cases) {
        const SceneDataJson::Result read = Read(text);
        EXPECT_FALSE(read.data) << text;
        EXPECT_EQ(read.error, error) << text;
    }
    // Just the start is compared, which leaves the wording of the syntax error itself open.
    EXPECT_THAT(Read(R"({"objects": [)").error, StartsWith("level.level: not valid JSON: "));
}

TEST_F(SceneDataJsonTest, ARecordKindRegisteredTwiceIsRefused) {
    // A separate, initially empty registry keeps these clashes away from the engine's own.
    ComponentDataTypes kinds;
    kinds.Add<SavedValues::Data>("Values");
    // Refused because the type already has a tag, although "Other" is free. The next call fails
    // the other way round, with a new type under a taken tag, and the last one fails for its empty
    // tag.
    kinds.Add<SavedValues::Data>("Other");
    kinds.Add<Entity::Data>("Values");
    kinds.Add<Entity::Data>("");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"The record type 'Other' is empty or already registered",
                                        "The record type 'Values' is empty or already registered",
                                        "The record type '' is empty or already registered"}));
    // The first registration stands. Both attempts for Entity::Data were refused, so it has no tag
    // and the lookup gives null.
    EXPECT_EQ(*kinds.TagOf(SavedValues::Data()), "Values");
    EXPECT_EQ(kinds.TagOf(Entity::Data()), nullptr);
}

}  // namespace
}  // namespace brickfall::testing
