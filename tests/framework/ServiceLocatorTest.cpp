/*
 * Checks how systems are registered, looked up and removed through the ServiceLocator, and how the
 * registry itself is found. Most tests place a registry in the scene first and then use the static
 * calls, which find it through the engine. The last three cover the registry's own life: made on
 * demand when none was placed, reported when there are two, and not made again once it has been
 * destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall::testing {
namespace {

// Two concrete systems share this base, so a lookup by the base type can match more than one
// listed system.
class SettingsSystemBase : public System {};
class FirstSettings : public SettingsSystemBase {};
class SecondSettings : public SettingsSystemBase {};
class AudioSystem : public System {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    ServiceLocator& PlaceRegistry() {
        GameObject& holder = engine.CreateGameObject("ServiceLocator");
        return *holder.AddComponent<ServiceLocator>();
    }
    template <class T>
    T& PlaceSystem() {
        // The system gets an object of its own but is not registered. A test must list it with
        // SetSystems or hand it to AddSystem before lookups can find it.
        return *engine.CreateGameObject("system").AddComponent<T>();
    }
    Engine engine;
};

TEST_F(ServiceLocatorTest, GetSystemReturnsTheFirstListedMatch) {
    ServiceLocator& registry = PlaceRegistry();
    auto& first = PlaceSystem<FirstSettings>();
    auto& second = PlaceSystem<SecondSettings>();
    // The list order is the reverse of the creation order. The base lookup returning the second
    // system shows that the position in the list decides.
    registry.SetSystems({&second, &first});

    EXPECT_EQ(ServiceLocator::GetSystem<SettingsSystemBase>(engine), &second);
    EXPECT_EQ(ServiceLocator::GetSystem<FirstSettings>(engine), &first);
    EXPECT_EQ(ServiceLocator::GetSystem<AudioSystem>(engine), nullptr);
}

TEST_F(ServiceLocatorTest, AddSystemTwiceKeepsOneAndLogsTheDuplicate) {
    CapturingLogSink log;
    ServiceLocator& registry = PlaceRegistry();
    AudioSystem* added = ServiceLocator::AddSystem<AudioSystem>(engine);
    ASSERT_NE(added, nullptr);
    // AddSystem made the object itself, named it after the type and put it under the registry.
    EXPECT_EQ(added->gameObject().name(), "AudioSystem");
    EXPECT_EQ(added->transform().parent(), &registry.transform());
    // A type already in the list is refused both when the system would be created and when an
    // existing component is passed in. Each refusal returns null and logs one error, which is why
    // two equal texts are expected below.
    EXPECT_EQ(ServiceLocator::AddSystem<AudioSystem>(engine), nullptr);
    EXPECT_EQ(ServiceLocator::AddSystem<AudioSystem>(engine, PlaceSystem<AudioSystem>()), nullptr);
    EXPECT_EQ(registry.systems().size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>(2, "The System AudioSystem is already created"));
}

TEST_F(ServiceLocatorTest, RemoveSystemDropsItAndDestroysItsObject) {
    PlaceRegistry();
    // A Ref turns false once its target is destroyed, where a plain pointer would be left
    // dangling.
    Ref<AudioSystem> added(ServiceLocator::AddSystem<AudioSystem>(engine));
    ServiceLocator::RemoveSystem<AudioSystem>(engine);
    EXPECT_EQ(ServiceLocator::GetSystem<AudioSystem>(engine), nullptr);
    // The lookup above is already empty before this frame, but the object's destruction is checked
    // only after it.
    engine.RunFrame();
    EXPECT_FALSE(added);
}

// With no registry in the scene, the lookup creates one in the persistent scene, named from a
// fixed prefix and the qualified type name. The second call must return that same registry, not
// another.
TEST_F(ServiceLocatorTest, LookupMakesAKeptRegistryWhenNoneIsPlaced) {
    ServiceLocator* made = ServiceLocator::Instance(engine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) brickfall::ServiceLocator");
    EXPECT_EQ(&made->gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(ServiceLocator::Instance(engine), made);
}

TEST_F(ServiceLocatorTest, TwoPlacedRegistriesAreAnError) {
    CapturingLogSink log;
    ServiceLocator& first = PlaceRegistry();
    PlaceRegistry();
    // The lookup still returns a usable registry, the one placed first, and reports the duplicate
    // as an error.
    EXPECT_EQ(ServiceLocator::Instance(engine), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be "
                             "more than 1 singleton! Reopening the scene might fix it."));
}

TEST_F(ServiceLocatorTest, AfterTheRegistryIsDestroyedNothingMakesANewOne) {
    ServiceLocator& registry = PlaceRegistry();
    EXPECT_TRUE(ServiceLocator::IsAlive(engine));
    // The registry is looked up once while it exists, so what follows is the loss of a registry
    // that was in use, unlike the case where none was ever there.
    ServiceLocator::Instance(engine);
    engine.DestroyImmediate(registry.gameObject());
    EXPECT_FALSE(ServiceLocator::IsAlive(engine));
    EXPECT_EQ(ServiceLocator::GetSystem<AudioSystem>(engine), nullptr);
    EXPECT_EQ(ServiceLocator::AddSystem<AudioSystem>(engine), nullptr);
    // The failed calls above returned null without creating a replacement, so the search finds no
    // registry at all.
    EXPECT_TRUE(engine.FindObjectsOfType<ServiceLocator>(true).empty());
}

}  // namespace
}  // namespace brickfall::testing
