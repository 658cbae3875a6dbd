/*
 * Checks saving and loading across restarts: what comes back, the exact text of the file, and what
 * happens to damaged files, records that don't fit the scene and values that can't be written.
 * Most tests build a room in one engine and save, then boot another engine on the same data
 * folder, build the room again and load into it. Records find their entity by identifier and their
 * component by name, so the scene has to stand before Load. The log shows which way the system
 * took.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/PreferenceStore.h"
#include "framework/save/SavedActiveState.h"
#include "framework/save/SavedValues.h"
#include "tests/framework/save/SaveFixture.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A room as a scene holds it: the room, its chest with values, a gate that can be switched
// off, and a note saved as a plain record.
struct Room {
    Ref<GameObject> room;
    Ref<GameObject> chest;
    Ref<GameObject> gate;
    Ref<GameObject> note;

    // Looks the component up on each call and dereferences it, so the chest must still have its
    // values.
    SavedValues& chestValues() const { return *chest->GetComponent<SavedValues>(); }
};

class SaveLoadSystemTest : public SaveFixture {
protected:
    // The identifiers are fixed, so rooms built in two engines match record for record. The chest
    // is the room's child; the gate and the note stand on their own.
    static Room BuildRoom(Engine& target) {
        Room built;
        built.room = MakeEntity(target, "Room", "room");
        built.chest = MakeEntity(target, "Chest", "chest", &built.room->transform());
        // The amount before any load: a test that ends with 12 coins shows that nothing was
        // restored over them.
        built.chest->AddComponent<SavedValues>()->values = {{"coins", 12.0f}};
        built.gate = MakeEntity(target, "Gate", "gate");
        built.gate->AddComponent<SavedActiveState>();
        built.note = MakeEntity(target, "Note", "note");
        built.note->AddComponent<SavedNote>();
        return built;
    }

    // Whatever the room's state, it is saved as this many coins.
    static void SaveCoins(Engine& target, const Room& room, float coins) {
        room.chestValues().SetValue("coins", coins);
        // A failure ends only this helper; the calling test goes on with the failure recorded.
        ASSERT_TRUE(SystemOf(target).Save());
    }

    // Compares world position, world rotation and local scale, so it holds for objects with a
    // parent too.
    static void ExpectSamePose(const GameObject& saved, const GameObject& restored) {
        const Transform& a = saved.transform();
        const Transform& b = restored.transform();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(a.position()[axis], b.position()[axis], 1e-5f) << saved.name();
            EXPECT_FLOAT_EQ(a.localScale()[axis], b.localScale()[axis]) << saved.name();
        }
        // A quaternion and its negative describe the same rotation, so for equal rotations the dot
        // product is 1 or -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(a.rotation(), b.rotation())), 1.0f, 1e-5f) << saved.name();
    }

    // Puts both levels in one list, so a single IsEmpty rules out both and a failure prints the
    // texts.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems = log.Texts(LogLevel::Warning);
        for (const std::string& error : log.Texts(LogLevel::Error)) {
            problems.push_back(error);
        }
        return problems;
    }
};

TEST_F(SaveLoadSystemTest, ARestartedGameGetsBackEveryKindOfSavedState) {
    const Room first = BuildRoom(engine);
    // With the room moved and turned, the chest's world pose differs from its local one, so mixing
    // up the two would show.
    first.room->transform().SetPosition({1.0f, 0.0f, 2.0f});
    first.room->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    first.chest->transform().SetLocalPosition({0.1f, 0.5f, -3.0f});
    first.chest->transform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    first.chest->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    first.chestValues().SetValue("coins", 7.0f);
    first.chestValues().SetValue("keys", 1.0f);
    first.gate->SetActive(false);
    ASSERT_TRUE(System().Save());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving state to " + SaveFile()));

    // The first engine stays alive beside this one, so the restored poses can be compared with the
    // originals.
    Engine restarted;
    Boot(restarted);
    const Room second = BuildRoom(restarted);
    SystemOf(restarted).Load();

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading state from " + SaveFile()));
    ExpectSamePose(*first.room, *second.room);
    ExpectSamePose(*first.chest, *second.chest);
    EXPECT_EQ(second.chestValues().GetValue("coins"), 7.0f);
    EXPECT_EQ(second.chestValues().GetValue("keys"), 1.0f);
    EXPECT_FALSE(second.gate->activeSelf());
    // The note's record has no type tag, yet it reaches its component, and exactly once.
    EXPECT_EQ(second.note->GetComponent<SavedNote>()->restores, 1);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(SaveLoadSystemTest, TheFileIsIndentedJsonWithATypeTagOnlyOnDerivedRecords) {
    GameObject& door = MakeEntity(engine, "Door", "door");
    door.transform().SetPosition({0.1f, -2.0f, 3.25f});
    door.transform().SetLocalScale({1.0f, 1.5f, 1.0f});
    door.AddComponent<SavedNote>();
    MakeEntity(engine, "Hinge", "hinge", &door.transform());
    engine.CreateGameObject("Wall");  // no entity: not saved
    ASSERT_TRUE(System().Save());
    // Compared to the last character, which fixes the field order, the indentation and the number
    // form: 0.1 stays short and whole numbers keep their ".0". The hinge was never moved from its
    // parent, yet its record shows the door's position, so positions are saved in world space. Its
    // scale stays 1.0 in y beside the door's 1.5, so scale is saved as the local one.
    EXPECT_EQ(folder.Contents("SaveData.json"), R"({
  "objects": [
    {
      "id": "door",
      "components": [
        {
          "$type": "Entity.Data",
          "name": "Entity",
          "position": {
            "x": 0.1,
            "y": -2.0,
            "z": 3.25
          },
          "rotation": {
            "x": 0.0,
            "y": 0.0,
            "z": 0.0
          },
          "scale": {
            "x": 1.0,
            "y": 1.5,
            "z": 1.0
          },
          "parentId": null
        },
        {
          "name": "SavedNote"
        }
      ],
      "templateId": "",
      "objectName": ""
    },
    {
      "id": "hinge",
      "components": [
        {
          "$type": "Entity.Data",
          "name": "Entity",
          "position": {
            "x": 0.1,
            "y": -2.0,
            "z": 3.25
          },
          "rotation": {
            "x": 0.0,
            "y": 0.0,
            "z": 0.0
          },
          "scale": {
            "x": 1.0,
            "y": 1.0,
            "z": 1.0
          },
          "parentId": "door"
        }
      ],
      "templateId": "",
      "objectName": ""
    }
  ]
}
)");
    EXPECT_EQ(System().ReadSaveDataFromFile(), folder.Contents("SaveData.json"));
}

TEST_F(SaveLoadSystemTest, RestoringAPoseLeavesTheParentAsTheSceneHasIt) {
    const Room saved = BuildRoom(engine);
    saved.room->transform().SetPosition({5.0f, 0.0f, 0.0f});
    saved.chest->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    ASSERT_TRUE(System().Save());

    // The restarted scene keeps the chest on its own, away from the room.
    Engine restarted;
    Boot(restarted);
    const Room moved = BuildRoom(restarted);
    // From here on the scene and the record disagree: the file still names the room as the chest's
    // parent.
    moved.chest->transform().SetParent(nullptr);
    SystemOf(restarted).Load();
    EXPECT_EQ(moved.chest->transform().parent(), nullptr);
    // The room at x 5 and the chest at local y 1 gave the world position (5, 1, 0) when saved, and
    // the chest gets that back without its parent.
    EXPECT_EQ(moved.chest->transform().position(), glm::vec3(5.0f, 1.0f, 0.0f));
}

TEST_F(SaveLoadSystemTest, ADamagedFileIsKeptAsideTheBackupIsRestoredAndNothingReadableIsWiped) {
    // The damage function receives the good file's text and returns what replaces it. The expected
    // coins are 3 where the backup is restored and 12 where the scene keeps its own.
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> damage;
        bool withBackup;
        float expectedCoins;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, true,
         3.0f},
        {"garbage", [](const std::string&) { return std::string("\x01\xff not json at all"); },
         true, 3.0f},
        {"empty", [](const std::string&) { return std::string(); }, true, 3.0f},
        {"a value of the wrong type",
         [](const std::string&) { return std::string(R"({"objects": [{"id": 5}]})"); }, true, 3.0f},
        // Nothing to restore from: the scene keeps its own values.
        {"truncated without a backup",
         [](const std::string& good) { return good.substr(0, good.size() - 3); }, false, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name doubles as its data folder, so no case sees the files of another.
        const std::filesystem::path dataFolder = folder / c.what;
        std::filesystem::create_directories(dataFolder);
        {
            // This engine is gone at the end of the block, before its files are changed, like a
            // game that has quit.
            Engine before;
            Boot(before, dataFolder);
            const Room room = BuildRoom(before);
            SaveCoins(before, room, 3.0f);
            // The second save turns the first into the backup: SaveData.json now holds 5 coins and
            // SaveData.json.bak holds 3. With the main file damaged, 3 is what can still be
            // restored.
            SaveCoins(before, room, 5.0f);
            PlatformServices::PreferencesOf(before).SetInt("CurrentLevel", 7);
            ASSERT_TRUE(PlatformServices::PreferencesOf(before).Save());
        }
        const std::string file = std::string(c.what) + "/SaveData.json";
        const std::string damaged = c.damage(folder.Contents(file));
        folder.Put(file, damaged);
        if (!c.withBackup) {
            std::filesystem::remove(dataFolder / "SaveData.json.bak");
        }
        // Drops what the first game logged, so the two warnings counted below come from the
        // restart.
        log.Clear();

        Engine after;
        Boot(after, dataFolder);
        const Room room = BuildRoom(after);
        SystemOf(after).Load();

        EXPECT_EQ(room.chestValues().GetValue("coins"), c.expectedCoins);
        // The damaged text is kept unchanged under the new name, even where it is empty.
        EXPECT_EQ(folder.Contents(file + ".corrupt"), damaged);
        // Read by a separate store straight from the file: damage to the save leaves the
        // preferences alone.
        EXPECT_EQ(PreferenceStore(dataFolder / "preferences.json").GetInt("CurrentLevel"), 7);
        const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
        // One warning tells that the file was put aside, the next why it couldn't be read and
        // whether the backup helped.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_THAT(warnings[0],
                    StartsWith("Kept damaged file \"" + (folder / file).string() + "\" aside"));
        EXPECT_THAT(warnings[1],
                    StartsWith(std::string(SaveLoadSystem::CORRUPTED_WARNING) + "saved state: "));
        EXPECT_THAT(warnings[1], HasSubstr(c.withBackup ? "the backup is restored"
                                                        : "no copy could be restored"));
        // WipeAll logs this line, so its absence shows that the damage didn't lead to a reset.
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Reseting game!!!"));

        // The game goes on saving, and the next start reads that save.
        SaveCoins(after, room, 9.0f);
        Engine next;
        Boot(next, dataFolder);
        const Room again = BuildRoom(next);
        SystemOf(next).Load();
        EXPECT_EQ(again.chestValues().GetValue("coins"), 9.0f);
    }
}

TEST_F(SaveLoadSystemTest, TheIntegrityCheckReportsADamagedFileAndLeavesTheBackupToLoad) {
    EXPECT_TRUE(System().CheckIntegrity()) << "nothing saved is nothing wrong";
    EXPECT_THAT(log.Texts(LogLevel::Info), IsEmpty());

    const Room room = BuildRoom(engine);
    SaveCoins(engine, room, 3.0f);
    EXPECT_TRUE(System().CheckIntegrity());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Integrity of state in " + SaveFile() + ": OK"));

    // Moves the save with 3 coins into the backup, which the load at the end gives back.
    SaveCoins(engine, room, 5.0f);
    folder.Put("SaveData.json", "{\"objects\": [");
    EXPECT_FALSE(System().CheckIntegrity());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Integrity of state in " + SaveFile() + ": WRONG"));
    // Only the last warning is compared, as putting the file aside may log one before it.
    EXPECT_THAT(log.Texts(LogLevel::Warning).back(),
                StartsWith(std::string(SaveLoadSystem::CORRUPTED_WARNING) +
                           "saved state: not valid JSON: "));
    EXPECT_EQ(folder.Contents("SaveData.json.corrupt"), "{\"objects\": [");
    EXPECT_TRUE(System().ExistSaveFile()) << "the backup is still there to load";

    // The check has already moved the damaged file away, so this load meets only the backup and
    // takes it without a warning.
    log.Clear();
    System().Load();
    EXPECT_EQ(room.chestValues().GetValue("coins"), 3.0f);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(SaveLoadSystemTest, RecordsTheSceneCannotTakeAreLoggedAndSkippedTheRestLoads) {
    const Room saved = BuildRoom(engine);
    SaveCoins(engine, saved, 4.0f);
    // A hand-edited record of the wrong kind for its component.
    const std::string file = folder.Contents("SaveData.json");
    // The gate's record keeps its component name but gets another component's type tag, so that it
    // reads well and fails only when the gate is asked to restore it.
    const std::string activeRecord = "\"$type\": \"SavedActiveState.Data\"";
    std::string edited = file;
    // If the tag weren't in the file, find would give npos and replace would throw, so the edit
    // can't be missed silently.
    edited.replace(edited.find(activeRecord), activeRecord.size(),
                   "\"$type\": \"SavedValues.Data\"");
    // The 14 covers the text with its quotes: 8 characters for the name, 2 for the colon and the
    // space, 4 for true. The new field fits the new type tag.
    edited.replace(edited.find("\"active\": true"), 14, "\"values\": {}");
    folder.Put("SaveData.json", edited);

    // The scene of a later version: the note is gone, the room lost its values.
    Engine later;
    Boot(later);
    const Room room = BuildRoom(later);
    later.DestroyImmediate(*room.chest->GetComponent<SavedValues>());
    later.DestroyImmediate(*room.note);
    SystemOf(later).Load();

    // The errors follow the file's order, chest, gate, note, so one record that fails doesn't keep
    // the next from being tried.
    EXPECT_THAT(log.Texts(LogLevel::Error),
                ElementsAre("Load state: Entity chest has no savable SavedValues. Ignored",
                            "The SavedActiveState of 'Gate' can't restore a "
                            "brickfall::SavedValues::Data record, only a "
                            "brickfall::SavedActiveState::Data",
                            "Load state: Entity note not found. Ignored"));
    EXPECT_THAT(log.Texts(LogLevel::Warning), IsEmpty());
    EXPECT_EQ(folder.Contents("SaveData.json"), edited) << "a readable file stays as it is";
    // One save was made, so there is no backup, and skipped records don't make the file count as
    // damaged, so there is no .corrupt copy.
    EXPECT_THAT(folder.FileNames(), ElementsAre("SaveData.json"));
}

TEST_F(SaveLoadSystemTest, OfTwoEntitiesWithOneIdentifierOnlyTheFirstIsSavedAndRestored) {
    GameObject& lamp = MakeEntity(engine, "Lamp", "twin");
    lamp.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // Inactive from the start, so it never registered and never got a fresh identifier.
    GameObject* copy = nullptr;
    {
        LifecycleBatch batch(engine.lifecycle());
        copy = &engine.CreateGameObject("Lamp copy");
        copy->SetActive(false);
        copy->AddComponent<Entity>()->SetId("twin");
    }
    // The x values tell the two apart in the file: 1.0 belongs to the lamp and 2.0 to the copy.
    copy->transform().SetPosition({2.0f, 0.0f, 0.0f});
    const std::string shared =
        "The entities 'Lamp' and 'Lamp copy' share the id twin; only the "
        "first is saved and restored";

    ASSERT_TRUE(System().Save());
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(shared));
    EXPECT_EQ(folder.Contents("SaveData.json").find("\"x\": 2.0"), std::string::npos);

    // Moved away from its saved place, so that x being 1 again proves the restore and not just an
    // untouched lamp.
    lamp.transform().SetPosition({8.0f, 0.0f, 0.0f});
    System().Load();
    EXPECT_EQ(lamp.transform().position().x, 1.0f);
    EXPECT_EQ(copy->transform().position().x, 2.0f);
    // The same error twice: once from the save and once from the load.
    EXPECT_THAT(log.Texts(LogLevel::Error), ElementsAre(shared, shared));
    EXPECT_THAT(log.Texts(LogLevel::Warning), IsEmpty());
    EXPECT_THAT(folder.FileNames(), ElementsAre("SaveData.json"));
}

TEST_F(SaveLoadSystemTest, RecordsThatCannotBeWrittenAreLeftOutAndTheRestIsSaved) {
    const Room room = BuildRoom(engine);
    // As a child, the chest would take the room's NaN into its own world position, and its entity
    // record would be refused as well.
    room.chest->transform().SetParent(nullptr);
    room.room->transform().SetPosition({std::nanf(""), 0.0f, 0.0f});
    room.chest->AddComponent<SavedUnlisted>();
    // Records left out don't make the save fail.
    ASSERT_TRUE(System().Save());
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre("Not saved: the Entity record of entity room: field 'position.x' holds no "
                    "number (NaN), which a file can't",
                    "Not saved: the SavedUnlisted record of entity chest: its kind "
                    "brickfall::testing::SavedUnlisted::Data has no registered type tag"));

    Engine restarted;
    Boot(restarted);
    const Room restored = BuildRoom(restarted);
    SystemOf(restarted).Load();
    // The file has no entity record for the room, so it stays at the origin, where the new scene
    // put it.
    EXPECT_EQ(restored.room->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(restored.chestValues().GetValue("coins"), 12.0f);
    // The note was made after the room and the chest, so the refused records didn't cut the file
    // short.
    EXPECT_EQ(restored.note->GetComponent<SavedNote>()->restores, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the room is left out, not reported missing";
}

TEST_F(SaveLoadSystemTest, WipingDeletesTheSaveWithItsBackupAndEveryPreference) {
    EXPECT_FALSE(System().ExistSaveFile());
    // With no file the reader gives an empty JSON object, not an empty string.
    EXPECT_EQ(System().ReadSaveDataFromFile(), "{}");
    const Room room = BuildRoom(engine);
    SaveCoins(engine, room, 3.0f);
    // The second save makes the first one a backup, so the wipe has both files to delete.
    SaveCoins(engine, room, 4.0f);
    PlatformServices::PreferencesOf(engine).SetInt("CurrentLevel", 7);
    ASSERT_TRUE(PlatformServices::PreferencesOf(engine).Save());
    EXPECT_TRUE(System().ExistSaveFile());

    System().WipeAll();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Reseting game!!!"));
    EXPECT_FALSE(System().ExistSaveFile());
    EXPECT_EQ(System().ReadSaveDataFromFile(), "{}");
    // A new store reads the file itself, so the key is gone on disk and not just in the engine's
    // memory.
    EXPECT_FALSE(PreferenceStore(folder / "preferences.json").HasKey("CurrentLevel"));
    EXPECT_THAT(folder.FileNames(), ElementsAre("preferences.json", "preferences.json.bak"));
}

TEST_F(SaveLoadSystemTest, EntitiesOfTheLoadedScenesCountOnInactiveObjectsTooButNotTemplates) {
    MakeEntity(engine, "Active", "active");
    GameObject& hidden = MakeEntity(engine, "Hidden", "hidden");
    // The entity woke before its object was switched off; being inactive doesn't take it out of
    // the list.
    hidden.SetActive(false);
    GameObject& kept = MakeEntity(engine, "Kept", "kept");
    engine.DontDestroyOnLoad(kept);
    // Templates sleep in the persistent scene under an inactive holder.
    GameObject& holder = engine.CreateGameObject("holder", engine.scenes().persistentScene());
    holder.SetActive(false);
    // It has an identifier like the others, so it is missing from the list because of where it
    // sleeps and not for want of an id.
    MakeEntity(engine, "Template", "template", &holder.transform());

    std::vector<std::string> ids;
    for (const auto& [id, entity] : System().GetAllEntitiesInScene()) {
        ids.push_back(id);
    }
    EXPECT_THAT(ids, ElementsAre("active", "hidden", "kept"));
}

}  // namespace
}  // namespace brickfall::testing
