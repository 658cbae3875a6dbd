/*
 * Checks two views of which object has which aspect: the list on an object's Aspects component and
 * the AspectManager's lists of objects per aspect. The component registers its aspects with the
 * manager when it is first activated and takes them back when it is destroyed. Between those
 * moments the two can differ, because AddAspect and RemoveAspect change the component's list while
 * Register and Unregister change the manager's. The tests also tell an aspect that has no list
 * from one whose list is empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/aspects/AspectManager.h"
#include "framework/aspects/Aspects.h"

namespace brickfall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each call makes a new asset instance, so two results are different assets even when the last
// part of their paths is the same.
AssetRef<AspectType> MakeAspect(const std::string& path) {
    return {path, std::make_shared<AspectType>()};
}

class AspectsTest : public ::testing::Test {
protected:
    GameObject& Object(const std::string& name) { return engine.CreateGameObject(name); }
    // An Aspects listing `aspects` from its creation, as designer data would.
    Aspects& WithAspects(const std::string& name,
                         const std::vector<AssetRef<AspectType>>& aspects) {
        GameObject& object = Object(name);
        // The object is inactive while the aspects are added, so the component sees the full list
        // when it is activated below. On an active object, aspects added after AddComponent would
        // not reach the manager.
        object.SetActive(false);
        Aspects& component = *object.AddComponent<Aspects>();
        for (const AssetRef<AspectType>& aspect : aspects) {
            component.AddAspect(aspect);
        }
        object.SetActive(true);
        return component;
    }
    // The names listed under the aspect, or {"(none)"} when it has no list.
    std::vector<std::string> Listed(const AssetRef<AspectType>& aspect) {
        // Null means the aspect has no list at all. A list that has become empty is returned as an
        // empty list, and the two give different results here.
        const auto objects = AspectManager::Of(engine).GetObjectsWithAspect(aspect);
        if (!objects) {
            return {"(none)"};
        }
        std::vector<std::string> names;
        for (const Ref<GameObject>& object : *objects) {
            // A destroyed object that is still listed shows up by this name, so a leftover entry
            // fails the comparison instead of crashing it.
            names.push_back(object ? object->name() : "(destroyed)");
        }
        return names;
    }
    AspectManager& manager() { return AspectManager::Of(engine); }
    std::vector<std::string> Errors() const { return log.Texts(LogLevel::Error); }

    // Declared before the engine so that it also captures what is logged while the engine is built
    // and torn down.
    CapturingLogSink log;
    Engine engine;
    const AssetRef<AspectType> enemy = MakeAspect("aspects/enemy");
    const AssetRef<AspectType> pickup = MakeAspect("aspects/pickup");
    // Another asset of the same name.
    const AssetRef<AspectType> otherEnemy = MakeAspect("elsewhere/enemy");
};

TEST_F(AspectsTest, TheManagerListsInRegistrationOrderAndRemovesTheFirstListing) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    EXPECT_EQ(manager().GetObjectsWithAspect(enemy), nullptr);
    manager().Add(a, enemy);
    manager().Add(b, enemy);
    manager().Add(a, enemy);
    // Taken while the list has three entries. It reads two after the removal below, so it is
    // shared with the manager and not a copy.
    const auto held = manager().GetObjectsWithAspect(enemy);
    EXPECT_THAT(Listed(enemy), ElementsAre("a", "b", "a"));
    // Only the first "a" goes: a, b, a becomes b, a. An object added twice must be removed twice.
    manager().Remove(a, enemy);
    EXPECT_THAT(Listed(enemy), ElementsAre("b", "a"));
    ASSERT_EQ(held->size(), 2u) << "the caller holds the manager's own list";
    manager().Remove(b, enemy);
    // The second removal finds no "b" left and does nothing.
    manager().Remove(b, enemy);
    EXPECT_THAT(Listed(enemy), ElementsAre("a"));
    EXPECT_THAT(Errors(), IsEmpty()) << "an aspect with a list that lacks the object is quiet";
}

TEST_F(AspectsTest, AnAspectWithoutAListOrNoAspectAtAllIsAnError) {
    GameObject& a = Object("a");
    // Nothing was ever added under this aspect, so there is no list to remove from and that is an
    // error. It must not create an empty list either, as the last check shows.
    manager().Remove(a, pickup);
    EXPECT_FALSE(manager().Add(a, {}));
    EXPECT_THAT(Errors(), ElementsAre("Aspect not found", "Aspect can not be null"));
    // The error carries the name of the object concerned.
    EXPECT_EQ(log.Entries()[0].context, "a");
    EXPECT_THAT(Listed(pickup), ElementsAre("(none)"));
}

TEST_F(AspectsTest, TheManagerTellsAssetsApartHasAspectGoesByName) {
    Aspects& aspects = WithAspects("raider", {enemy});
    // The manager goes by the asset, so the other asset named "enemy" has no list, although
    // HasAspect below accepts it by name.
    EXPECT_THAT(Listed(otherEnemy), ElementsAre("(none)"));
    EXPECT_TRUE(aspects.HasAspect(otherEnemy));
    EXPECT_FALSE(aspects.HasAspect(pickup));
    // An empty reference matches nothing and is not an error here.
    EXPECT_FALSE(aspects.HasAspect({}));
    aspects.AddAspect(otherEnemy);
    EXPECT_EQ(aspects.aspectTypes().size(), 1u) << "a same-named aspect is not added twice";
}

TEST_F(AspectsTest, AspectsRegisterWhenCreatedAndLeaveWhenDestroyed) {
    Aspects& raider = WithAspects("raider", {enemy, pickup});
    WithAspects("scout", {enemy});
    EXPECT_THAT(Listed(enemy), ElementsAre("raider", "scout"));
    EXPECT_THAT(Listed(pickup), ElementsAre("raider"));
    engine.DestroyImmediate(raider.gameObject());
    EXPECT_THAT(Listed(enemy), ElementsAre("scout"));
    // The list is empty rather than absent: the aspect keeps its list after the last object
    // leaves.
    EXPECT_THAT(Listed(pickup), IsEmpty());
}

TEST_F(AspectsTest, AnInactiveObjectsAspectsRegisterWhenItIsFirstActivated) {
    GameObject& asleep = Object("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Aspects>()->AddAspect(enemy);
    // Neither the component nor its aspect has reached the manager, as the object has not been
    // active yet.
    EXPECT_THAT(Listed(enemy), ElementsAre("(none)"));
    asleep.SetActive(true);
    EXPECT_THAT(Listed(enemy), ElementsAre("asleep"));
}

TEST_F(AspectsTest, AnAspectAddedAfterCreationCountsOnlyOnceRegistered) {
    Aspects& raider = WithAspects("raider", {enemy});
    // This changes the component's list alone. HasAspect sees the aspect at once, the manager only
    // after Register.
    raider.AddAspect(pickup);
    EXPECT_TRUE(raider.HasAspect(pickup));
    EXPECT_THAT(Listed(pickup), ElementsAre("(none)"));
    raider.Register(pickup);
    EXPECT_THAT(Listed(pickup), ElementsAre("raider"));
    raider.Unregister(pickup);
    EXPECT_THAT(Listed(pickup), IsEmpty());
    EXPECT_TRUE(raider.HasAspect(pickup)) << "the component's own list is not touched";
}

// Destruction takes back what the manager holds for the object, not what the list reads by
// then: no destroyed object stays listed and no error for what was never registered.
TEST_F(AspectsTest, DestructionTakesBackExactlyWhatWasRegistered) {
    // After the next two calls the component lists only pickup while the manager holds only enemy.
    // Walking the component's list on destruction would leave enemy listed and report "Aspect not
    // found" for pickup.
    Aspects& raider = WithAspects("raider", {enemy});
    raider.RemoveAspect(enemy);
    raider.AddAspect(pickup);
    EXPECT_FALSE(raider.HasAspect(enemy));
    EXPECT_THAT(Listed(enemy), ElementsAre("raider"));
    engine.DestroyImmediate(raider.gameObject());
    EXPECT_THAT(Listed(enemy), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AspectsTest, AddingNoAspectIsAnError) {
    Aspects& raider = WithAspects("raider", {});
    // The empty reference is reported once and not stored.
    raider.AddAspect({});
    EXPECT_THAT(raider.aspectTypes(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("Aspect can not be null"));
}

}  // namespace
}  // namespace brickfall::testing
