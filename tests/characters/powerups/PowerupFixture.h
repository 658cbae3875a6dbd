#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/BotController.h"
#include "characters/CharacterTypes.h"
#include "characters/powerups/PowerupFreezeController.h"
#include "characters/powerups/PowerupHitBarController.h"
#include "characters/powerups/PowerupJetpackController.h"
#include "characters/powerups/PowerupStarController.h"
#include "characters/powerups/RacerPowerups.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/race/RaceInfoProvider.h"
#include "tests/characters/PlayerFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// Powerup objects without looks: no animators, so every look's end comes at once and a
// course lasts exactly as long as its settings say.
constexpr const char* kBareBoulder = R"({ "name": "Boulder", "layer": 10,
  "components": [ { "type": "Rigidbody", "mass": 30 },
                  { "type": "SphereCollider", "radius": 0.5, "center": [0, 0.15, 0] },
                  { "type": "PowerupBoulderController" } ] })";
constexpr const char* kBareHitBar = R"({ "name": "HitBar",
  "components": [ { "type": "PowerupHitBarController" } ],
  "children": [ { "name": "Zone", "tag": "HitBar",
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4.4, 0.8, 0.6] } ] } ] })";

// The player and bots of PlayerFixture carrying their powerups (a hidden jetpack and ice,
// the bare hit bar and boulder templates), the standings of one race, and the powerup
// settings a test may change.
class PowerupFixture : public PlayerFixture {
protected:
    static constexpr int kPowerupsLayer = 10;
    static constexpr float kBotLine = 1.8f;

    // A star trigger on the player's line at z.
    PowerupStarController& Star(float z, PowerupType fixed = PowerupType::NONE, float x = 0.0f) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& star = engine.CreateGameObject("Star");
        star.SetTag("Cheering");
        star.transform().SetPosition({x, 0.6f, z});
        star.AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* controller = star.AddComponent<PowerupStarController>();
        ReadInto(*controller, {{"_fixedPowerupType", std::string(EnumName(fixed))}});
        return *controller;
    }

    PowerupFixture() {
        // Buildings stay awake without a player near them.
        settings->SetOptimizationMode(false);
        engine.layers().SetLayerName(kPowerupsLayer, "Powerups");
        world().IgnoreLayerCollision(kCharactersLayer, kPowerupsLayer);
        world().IgnoreLayerCollision(kRagdollLayer, kPowerupsLayer);
        TypeRegistry& registry = TypeRegistry::Of(engine);
        PhysicsTypes::Register(registry);
        CharacterTypes::Register(registry);
        WriteFile("templates/boulder.json", kBareBoulder);
        WriteFile("templates/hit_bar.json", kBareHitBar);
        database = &AssetDatabase::Install(engine, folder.path());
        ServiceLocator::GetSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>("settings/powerups", powerups);
        standings = engine.CreateGameObject("Race").AddComponent<RaceInfoProvider>();
        // Where a racer that fell into a hole near the start is put back.
        GroundSlab(0.0f, -30.0f, -5.0f);
    }

    void WriteFile(const std::string& path, const std::string& text) {
        const auto file = folder.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    void Equip(GameObject& root) override {
        Child(root, "Jetpack", {0, 0.3f, -0.2f}).AddComponent<PowerupJetpackController>();
        Child(root, "Ice", {0, 0, 0}).AddComponent<PowerupFreezeController>();
        root.transform().Find("Jetpack")->gameObject().SetActive(false);
        root.transform().Find("Ice")->gameObject().SetActive(false);
        auto* kit = root.AddComponent<RacerPowerups>();
        ReadContext context(database, "fixture");
        context.SetOwner(&root);
        TypeDescription::Of<RacerPowerups>().Read({{"_powerupHitBarPrefab", "templates/hit_bar"},
                                                   {"_powerupBoulderPrefab", "templates/boulder"},
                                                   {"_powerupJetpack", "Jetpack"},
                                                   {"_powerupFreeze", "Ice"}},
                                                  kit, context);
        context.ResolveReferences();
    }

    // A bot on its own line, beside the player's.
    BotController& Bot(float x = kBotLine, float z = 0.0f) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Bot_" + std::to_string(bots.size() + 1));
        root.SetLayer(kCharactersLayer);
        root.transform().SetPosition({x, 0.4f, z});
        root.AddComponent<Rigidbody>();
        GameObject& capsule = Child(root, "Collider", {0, 0, 0});
        capsule.SetLayer(kCharactersLayer);
        capsule.AddComponent<CapsuleCollider>();
        Child(root, "Visual", {0, 0, 0});
        root.AddComponent<OnFireMeter>();
        root.AddComponent<CharacterEffects>();
        Equip(root);
        auto* bot = root.AddComponent<BotController>();
        ReadInto<BotController>(*bot, {{"_capsuleCollider", "Collider"},
                                       {"_visualRoot", "Visual"},
                                       {"_groundLayerMask", 1 << kGroundLayer}});
        bot->Init({x, 0.4f, z}, timeManager);
        bots.push_back(bot);
        return *bot;
    }

    // Everybody in the standings, rolling.
    void StartRace(OldPlayerController& player) {
        Frames(3);
        standings->Setup(player, bots, {0, 0, 500});
        player.SetRaceInfoProvider(standings);
        player.StartRace();
        for (CharacterController* bot : bots) {
            bot->SetRaceInfoProvider(standings);
            bot->StartRace();
        }
        Frames(2);
    }

    // A building standing on the track at z: its jump trigger, and one solid piece tagged
    // "Obstacle" a metre past it.
    BuildingController& Wall(float z) {
        BuildingController& building = Building(z, nlohmann::json::object());
        GameObject& piece = Box("Piece", {0, 1, z + 1}, {1, 2, 0.5f});
        piece.SetTag("Obstacle");
        piece.transform().SetParent(&building.transform(), true);
        return building;
    }

    // The racer's velocity along the track, as the roll drives it: speed x step time.
    static float ForwardSpeedOf(float rollSpeed) { return rollSpeed * kStep; }

    TemporaryFolder folder;
    AssetDatabase* database = nullptr;
    std::shared_ptr<PowerupSettingsBase> powerups = std::make_shared<PowerupSettingsBase>();
    RaceInfoProvider* standings = nullptr;
    std::vector<CharacterController*> bots;
};

}  // namespace brickfall::testing
