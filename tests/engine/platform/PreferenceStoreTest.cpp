/*
 * Checks that PreferenceStore keeps typed values in memory, writes them to a JSON file only on
 * Save, and reads them back when a new store is built on the same path. Many tests therefore build
 * a second store to see what is really on disk, while the first one shows what is in memory. The
 * rest covers what happens with wrong types, damaged files and values that JSON cannot hold.
 */
#include "engine/platform/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PreferenceStoreTest, SaveWritesCompactJsonWithEachTypeKept) {
    TemporaryFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetInt("laps", 3);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ana");

    ASSERT_TRUE(store.Save());

    // The whole text is compared, so this also fixes the key order: sorted by name, not in the
    // order of the setters.
    EXPECT_EQ(folder.Contents("preferences.json"), R"({"laps":3,"name":"Ana","volume":0.5})");
}

TEST(PreferenceStoreTest, SavedValuesComeBackExactlyInAFreshStore) {
    TemporaryFolder folder;
    const std::vector<int> ints = {0, -7, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // These are compared for exact equality after the reload, so the text must carry enough digits
    // for 0.1f, and for the largest and the smallest positive float, to give back the same value.
    const std::vector<float> floats = {0.1f, -2.5e-8f, 1.0f, std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    const std::vector<std::string> strings = {"", "Ana", "Zoë \"the quick\" \\ 🏁", "line\nbreak"};
    {
        PreferenceStore store(folder / "preferences.json");
        for (size_t i = 0; i < ints.size(); ++i) {
            store.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (size_t i = 0; i < strings.size(); ++i) {
            store.SetString("string" + std::to_string(i), strings[i]);
        }
        // This temporary store reads the file before any Save, so it must not find the key that
        // the first store already holds.
        EXPECT_FALSE(PreferenceStore(folder / "preferences.json").HasKey("int0"))
            << "setters must not write";
        ASSERT_TRUE(store.Save());
    }

    const PreferenceStore reloaded(folder / "preferences.json");

    for (size_t i = 0; i < ints.size(); ++i) {
        // The fallbacks 42, 42.0f and "none" are not among the saved values, so a lost key cannot
        // pass as a saved one.
        EXPECT_EQ(reloaded.GetInt("int" + std::to_string(i), 42), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(reloaded.GetFloat("float" + std::to_string(i), 42.0f), floats[i]);
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reloaded.GetString("string" + std::to_string(i), "none"), strings[i]);
    }
}

TEST(PreferenceStoreTest, GetOfAMissingKeyOrAnotherTypeReturnsTheFallback) {
    TemporaryFolder folder;
    // The two huge numbers are valid JSON but fit no getter: 10000000000 is above the int maximum
    // of 2147483647, and 1e300 is above the float maximum of about 3.4e38.
    folder.Put("preferences.json",
               R"({"int":7,"float":2.5,"whole float":2.0,"text":"hi","flag":true,"list":[1],)"
               R"("nothing":null,"huge int":10000000000,"huge float":1e300,"negative":-4})");
    const PreferenceStore store(folder / "preferences.json");
    struct Case {
        std::string key;
        int expectedInt;
        float expectedFloat;
        std::string expectedString;
    };
    // Numbers are not converted between types: 7 read as a float gives the fallback -1.0f, and 2.0
    // read as an int gives -1 although it is whole.
    const std::vector<Case> cases = {
        {"int", 7, -1.0f, "fallback"},       {"negative", -4, -1.0f, "fallback"},
        {"float", -1, 2.5f, "fallback"},     {"whole float", -1, 2.0f, "fallback"},
        {"text", -1, -1.0f, "hi"},           {"flag", -1, -1.0f, "fallback"},
        {"list", -1, -1.0f, "fallback"},     {"nothing", -1, -1.0f, "fallback"},
        {"huge int", -1, -1.0f, "fallback"}, {"huge float", -1, -1.0f, "fallback"},
        {"missing", -1, -1.0f, "fallback"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.key);
        EXPECT_EQ(store.GetInt(testCase.key, -1), testCase.expectedInt);
        EXPECT_EQ(store.GetFloat(testCase.key, -1.0f), testCase.expectedFloat);
        EXPECT_EQ(store.GetString(testCase.key, "fallback"), testCase.expectedString);
        // HasKey looks at presence alone, so it is true even for the null, the list and the flag,
        // which no getter returns.
        EXPECT_EQ(store.HasKey(testCase.key), testCase.key != "missing");
    }
}

TEST(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    TemporaryFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetInt("camera", 2);

    store.SetString("camera", "chase");

    // A key holds one value of one type, so the earlier 2 is gone and the int getter falls back.
    EXPECT_EQ(store.GetInt("camera", -1), -1);
    EXPECT_EQ(store.GetString("camera"), "chase");
}

TEST(PreferenceStoreTest, DeletionsLastOnlyOnceSaved) {
    TemporaryFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("b");
    // Deleting a key that does not exist must be harmless.
    store.DeleteKey("never set");

    // The file still has "b" here, because DeleteKey changed only the store in memory.
    EXPECT_TRUE(PreferenceStore(folder / "preferences.json").HasKey("b"));
    ASSERT_TRUE(store.Save());
    const PreferenceStore afterDeleteKey(folder / "preferences.json");
    EXPECT_TRUE(afterDeleteKey.HasKey("a"));
    EXPECT_FALSE(afterDeleteKey.HasKey("b"));
    EXPECT_TRUE(afterDeleteKey.HasKey("c"));

    store.DeleteAll();

    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(folder.Contents("preferences.json"), "{}");
}

TEST(PreferenceStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // In turn: plain text, an object cut off in the middle, valid JSON that is not an object, an
    // empty file, and a string holding a byte that is not UTF-8.
    for (const std::string damaged :
         {"not json at all", R"({"laps":3,"na)", "[1,2,3]", "", "{\"name\":\"\xff\"}"}) {
        SCOPED_TRACE(damaged);
        TemporaryFolder folder;
        folder.Put("preferences.json", damaged);
        CapturingLogSink sink;

        PreferenceStore store(folder / "preferences.json");

        // The cut-off case does contain "laps":3, so this shows that no values are salvaged from a
        // damaged file.
        EXPECT_FALSE(store.HasKey("laps"));
        const std::string file = (folder / "preferences.json").string();
        EXPECT_THAT(sink.Texts(LogLevel::Warning),
                    ElementsAre("Kept damaged file \"" + file + "\" aside as \"" + file +
                                ".corrupt\" (unusable content)"));
        EXPECT_EQ(folder.Contents("preferences.json.corrupt"), damaged);
        // The damaged text has moved to the .corrupt file, so the store can save a fresh file
        // under the usual name.
        store.SetInt("laps", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(folder / "preferences.json").GetInt("laps"), 5);
    }
}

TEST(PreferenceStoreTest, ValuesJsonCannotHoldAreRefusedWithAnErrorAndSavingStillWorks) {
    TemporaryFolder folder;
    PreferenceStore store(folder / "preferences.json");
    CapturingLogSink sink;

    // JSON has no notation for NaN or infinity, so such values have to be stopped at the setter.
    store.SetFloat("volume", std::nanf(""));
    store.SetFloat("gain", std::numeric_limits<float>::infinity());
    // The byte \xc3 opens a two-byte UTF-8 character that never gets its second byte, while \xff
    // below can never occur in UTF-8.
    store.SetString("name", "bad \xc3");
    store.SetInt("bad \xff key", 1);

    EXPECT_THAT(sink.Texts(LogLevel::Error),
                ElementsAre("Preference \"volume\" not set: the value is not a finite number",
                            "Preference \"gain\" not set: the value is not a finite number",
                            "Preference \"name\" not set: the text is not valid UTF-8",
                            "Preference \"bad \xff key\" not set: the key is not valid UTF-8"));
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("gain"));
    EXPECT_FALSE(store.HasKey("name"));
    // Save succeeds because the refused values never entered the store.
    EXPECT_TRUE(store.Save());
}

}  // namespace
}  // namespace brickfall
