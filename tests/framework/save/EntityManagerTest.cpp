/*
 * Checks how entities come by their identifiers and how each engine's manager maps an identifier
 * to its entity. Entities are made either bare, so that they wake without an identifier, or
 * through MakeEntity, which sets one before they wake. The tests then compare the entity's own Id
 * with what the manager's lookup gives. The info log records each generated identifier, so an
 * empty log means that nothing was renamed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/assets/Instantiator.h"
#include "engine/assets/ReadContext.h"
#include "framework/save/EntityIdExtensions.h"
#include "framework/save/EntityManager.h"
#include "tests/framework/save/SaveFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Accepts the lower-case form of a version 4 UUID: the third group starts with 4, the fourth with
// 8, 9, a or b. The match has to cover the whole string, so extra characters around a valid
// identifier fail too.
bool IsStandardId(const std::string& id) {
    static const std::regex kForm(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(id, kForm);
}

class EntityManagerTest : public SaveFixture {
protected:
    EntityManager& Manager() { return EntityManager::Of(engine); }
};

TEST_F(EntityManagerTest, AnEntityWithoutAnIdentifierGetsANewOneWhenItWakes) {
    GameObject& crate = engine.CreateGameObject("Crate");
    // No batch is open, so the entity wakes inside this call and the next line can already read
    // its generated identifier.
    Entity* entity = crate.AddComponent<Entity>();
    EXPECT_EQ(entity->Id().size(), 36u);
    EXPECT_TRUE(IsStandardId(entity->Id())) << entity->Id();
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Generated entityId for a new entity: Crate"));
    EXPECT_EQ(Manager().GetEntity(entity->Id()), entity);
    EXPECT_EQ(Manager().GetCount(), 1);
}

TEST_F(EntityManagerTest, ACopyGetsANewIdentifierAndTheFirstKeepsItsOwn) {
    GameObject& original = MakeEntity(engine, "Lamp", "lamp");
    // The clone wakes with "lamp", which is already registered to the original, so the clone is
    // the one that is renamed.
    GameObject& copy = Instantiator::Instantiate(original);
    // Held as its own string, so the check after enabling again compares with the identifier from
    // before.
    const std::string copyId = copy.GetComponent<Entity>()->Id();
    EXPECT_EQ(original.GetComponent<Entity>()->Id(), "lamp");
    EXPECT_NE(copyId, "lamp");
    EXPECT_TRUE(IsStandardId(copyId));
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Generated entityId for a copy of an entity: Lamp"));
    EXPECT_EQ(Manager().GetEntity("lamp"), original.GetComponent<Entity>());
    EXPECT_EQ(Manager().GetEntity(copyId), copy.GetComponent<Entity>());

    // Enabling again registers nothing twice and renames nothing.
    copy.GetComponent<Entity>()->SetEnabled(false);
    copy.GetComponent<Entity>()->SetEnabled(true);
    EXPECT_EQ(copy.GetComponent<Entity>()->Id(), copyId);
    EXPECT_EQ(Manager().GetCount(), 2);
    EXPECT_EQ(log.Texts(LogLevel::Info).size(), 1u);
}

TEST_F(EntityManagerTest, ADestroyedEntityLeavesAndItsIdentifierIsFreeAgain) {
    GameObject& lamp = MakeEntity(engine, "Lamp", "lamp");
    // The entity has to leave the manager during this call, as no frame runs before the lookups
    // below.
    engine.DestroyImmediate(lamp);
    EXPECT_EQ(Manager().GetEntity("lamp"), nullptr);
    EXPECT_EQ(Manager().GetCount(), 0);
    GameObject& next = MakeEntity(engine, "Next lamp", "lamp");
    EXPECT_EQ(next.GetComponent<Entity>()->Id(), "lamp");
    // Had "lamp" still been taken, the second entity would have counted as a copy and logged a new
    // identifier.
    EXPECT_THAT(log.Texts(LogLevel::Info), IsEmpty());
}

TEST_F(EntityManagerTest, SettingAnIdentifierMovesARegisteredEntityUnderTheSameRules) {
    Entity& door = *MakeEntity(engine, "Door", "door").GetComponent<Entity>();
    Entity& gate = *MakeEntity(engine, "Gate", "gate").GetComponent<Entity>();
    door.SetId("front door");
    EXPECT_EQ(Manager().GetEntity("front door"), &door);
    EXPECT_EQ(Manager().GetEntity("door"), nullptr);

    // The door holds this identifier by now, so the gate counts as a copy: it gets a generated
    // one, and the door's entry stays as it is.
    gate.SetId("front door");
    EXPECT_NE(gate.Id(), "front door");
    EXPECT_EQ(Manager().GetEntity(gate.Id()), &gate);
    EXPECT_EQ(Manager().GetEntity("front door"), &door);
    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre("Generated entityId for a copy of an entity: Gate"));
    EXPECT_EQ(Manager().GetCount(), 2);
}

TEST_F(EntityManagerTest, RecoverIdPutsTheRegisteredIdentifierBack) {
    Entity& door = *MakeEntity(engine, "Door", "door").GetComponent<Entity>();
    // The field written behind the manager's back, as a designer tool writes fields.
    ReadContext context(nullptr, "tool");
    // Reading through the registered field table sets _Id without going through SetId, so the
    // manager still knows the door as "door".
    TypeRegistry::Of(engine).FindComponent("Entity")->fields->Read({{"_Id", "typo"}}, &door,
                                                                   context);
    EXPECT_EQ(door.Id(), "typo");
    EXPECT_TRUE(Manager().RecoverId(door));
    EXPECT_EQ(door.Id(), "door");

    Manager().UnregisterEntity(door);
    // With the registration gone there is nothing to put back, which the call reports as false.
    EXPECT_FALSE(Manager().RecoverId(door));
}

TEST_F(EntityManagerTest, EachEngineKeepsItsOwnEntities) {
    Engine other;
    Boot(other);
    Entity& here = *MakeEntity(engine, "Door", "door").GetComponent<Entity>();
    Entity& there = *MakeEntity(other, "Door", "door").GetComponent<Entity>();
    EXPECT_EQ(there.Id(), "door") << "the other engine's door is no copy of this one's";
    EXPECT_EQ(EntityManager::Of(engine).GetEntity("door"), &here);
    EXPECT_EQ(EntityManager::Of(other).GetEntity("door"), &there);
    EXPECT_THAT(log.Texts(LogLevel::Info), IsEmpty());
}

TEST_F(EntityManagerTest, RetrievingFromTheSceneRebuildsTheMapsWithoutRenaming) {
    Entity& door = *MakeEntity(engine, "Door", "door").GetComponent<Entity>();
    Entity& gate = *MakeEntity(engine, "Gate", "gate").GetComponent<Entity>();
    // Empties the lookup and the count while both entities live on in the scene with their
    // identifiers.
    Manager().Clear();
    EXPECT_EQ(Manager().GetCount(), 0);
    EXPECT_EQ(Manager().GetEntity("door"), nullptr);

    Manager().RetrieveAllEntitiesInScene();
    // Compared in order: the door was made first and comes first.
    EXPECT_THAT(Manager().GetAllEntities(), ElementsAre(&door, &gate));
    EXPECT_EQ(Manager().GetCount(), 2);
    EXPECT_EQ(Manager().GetEntity("gate"), &gate);
}

TEST_F(EntityManagerTest, AnObjectsEntityIdentifierOrNone) {
    GameObject& door = MakeEntity(engine, "Door", "door");
    GameObject& wall = engine.CreateGameObject("Wall");
    EXPECT_EQ(Entity::GetEntityId(&door), "door");
    EXPECT_EQ(EntityIdExtensions::GetId(door), "door");
    EXPECT_EQ(Entity::GetEntityId(&wall), std::nullopt);
    EXPECT_EQ(EntityIdExtensions::GetId(wall), std::nullopt);
    EXPECT_EQ(Entity::GetEntityId(nullptr), std::nullopt);
}

TEST_F(EntityManagerTest, GeneratedIdentifiersAreStandardAndDistinct) {
    // A set drops duplicates, so its size reaches the number of rounds only if no two identifiers
    // were equal.
    std::set<std::string> ids;
    for (int count = 0; count < 1000; ++count) {
        const std::string id = Manager().GenerateId();
        ASSERT_TRUE(IsStandardId(id)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}

}  // namespace
}  // namespace brickfall::testing
