// A component's hold on a settings asset: the asset or its code defaults, shared with the
// asset store, bound from a settings system or from a designer field.
#include <memory>

#include <gtest/gtest.h>

#include "data/DataTypes.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeDescription.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {
namespace {

class BoundSettingsTest : public ::testing::Test {
protected:
    BoundSettingsTest() { ServiceLocator::Instance(engine); }

    Engine engine;
};

TEST_F(BoundSettingsTest, WithoutTheSystemOrItsAssetAComponentReadsTheCodeDefaults) {
    // Taken before the system is added, since the order gives three different ways to have no
    // asset: no system, a system with an empty reference, and a hold that was never bound.
    const BoundSettings<OtherSettingsBase> noSystem = SettingsOf<OtherSettingsSystem>(engine);
    ServiceLocator::AddSystem<OtherSettingsSystem>(engine);
    const BoundSettings<OtherSettingsBase> noAsset = SettingsOf<OtherSettingsSystem>(engine);
    const BoundSettings<OtherSettingsBase> unbound;
    for (const auto* settings : {&noSystem, &noAsset, &unbound}) {
        EXPECT_FALSE(settings->loaded());
        EXPECT_FLOAT_EQ((*settings)->jumpForce, OtherSettingsBase{}.jumpForce);
        EXPECT_TRUE((*settings)->optimizationMode());
    }
    // The default mode is on, as checked above, yet the request is refused because nothing was
    // loaded: it takes both a loaded asset and the mode.
    EXPECT_FALSE(OptimizationRequested(noAsset)) << "only designer data puts pieces to sleep";
}

TEST_F(BoundSettingsTest, TheHoldReadsTheServedAssetAndOutlivesTheSystem) {
    auto asset = std::make_shared<OtherSettingsBase>();
    asset->jumpForce = 12.5f;
    ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
        AssetRef<OtherSettingsBase>("settings/other", asset);
    const BoundSettings<OtherSettingsBase> settings = SettingsOf<OtherSettingsSystem>(engine);
    EXPECT_TRUE(settings.loaded());
    EXPECT_EQ(&*settings, asset.get()) << "shared, not copied";
    EXPECT_TRUE(OptimizationRequested(settings));

    // Removes the system and runs a frame, then drops the test's own pointer, so the hold has to
    // keep the asset alive by itself. `held` keeps the address for the comparison.
    ServiceLocator::RemoveSystem<OtherSettingsSystem>(engine);
    engine.RunFrame(0.02f);
    const OtherSettingsBase* held = asset.get();
    asset.reset();
    EXPECT_EQ(&*settings, held);
    EXPECT_FLOAT_EQ(settings->jumpForce, 12.5f);
}

TEST_F(BoundSettingsTest, RunTimeWritesReachEveryReaderOfTheAssetButNeverAnotherOnesDefaults) {
    auto asset = std::make_shared<OtherSettingsBase>();
    const BoundSettings<OtherSettingsBase> first(AssetRef<OtherSettingsBase>("other", asset));
    const BoundSettings<OtherSettingsBase> second(AssetRef<OtherSettingsBase>("other", asset));
    // Writable works on a const hold because the change goes into the shared asset, where `second`
    // sees it.
    first.Writable().SetOptimizationMode(false);
    EXPECT_FALSE(second->optimizationMode());

    // Holds without an asset each have their own defaults. If they shared one object, the 1.0
    // written through `missing` would turn up in `alsoMissing` and in holds created later.
    const BoundSettings<OtherSettingsBase> missing{AssetRef<OtherSettingsBase>()};
    const BoundSettings<OtherSettingsBase> alsoMissing{AssetRef<OtherSettingsBase>()};
    missing.Writable().jumpForce = 1.0f;
    EXPECT_FLOAT_EQ(alsoMissing->jumpForce, OtherSettingsBase{}.jumpForce);
    EXPECT_FLOAT_EQ(BoundSettings<OtherSettingsBase>()->jumpForce, OtherSettingsBase{}.jumpForce);
}

// A designer field naming a settings file binds as it is read; left out, it reads the defaults.
struct Holder {
    BoundSettings<OtherSettingsBase> settings;
    // Gives the field its JSON name, which is how TypeDescription matches it when reading.
    static void Describe(TypeBuilder<Holder>& type) { type.Field("settings", &Holder::settings); }
};

TEST_F(BoundSettingsTest, ADesignerFieldBindsToTheFileItNames) {
    TemporaryFolder folder;
    folder.Put("other.json", R"({ "type": "OtherSettingsBase", "jumpForce": 7 })");
    // Needed before the load, as other.json names its type as text.
    DataTypes::Register(TypeRegistry::Of(engine));
    AssetDatabase& database = AssetDatabase::Install(engine, folder.path());
    Holder named;
    ReadContext context(&database, "holder");
    // The value "other" is the file's name without its extension. Reading the field loads the
    // asset, so the hold and the database end up with the same object, whose jumpForce is 7.
    TypeDescription::Of<Holder>().Read(nlohmann::json{{"settings", "other"}}, &named, context);
    EXPECT_TRUE(named.settings.loaded());
    EXPECT_EQ(&*named.settings, database.LoadAsset<OtherSettingsBase>("other").get());
    EXPECT_FLOAT_EQ(named.settings->jumpForce, 7.0f);
    // An empty object has no "settings" key, so the field is left unbound and is not an error.
    Holder leftOut;
    TypeDescription::Of<Holder>().Read(nlohmann::json::object(), &leftOut, context);
    EXPECT_FALSE(leftOut.settings.loaded());
}

}  // namespace
}  // namespace brickfall::testing
