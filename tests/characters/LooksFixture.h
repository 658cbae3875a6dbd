/*
 * Builds a headless scene in which tests can watch how a racer's looks follow its on-fire level.
 * The fixture's constructor registers the component types, writes an animator controller and a
 * racer template into a temporary folder, and installs settings with three on-fire levels. Racer()
 * then loads that template and places a copy in the scene, so a test racer goes through the same
 * reading path as a template from disk. Tests reach its parts by child name, force its state
 * through LooksRacer and advance the engine with Seconds().
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/CharacterTypes.h"
#include "characters/OnFireMeter.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "framework/ServiceLocator.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// A racer whose state and ROLL powerup a test sets directly.
class LooksRacer : public CharacterController {
public:
    // Writes the controller's fields directly, so no transition code runs and no frame has to
    // pass. Leaving out the second argument also sets the powerup timer back to zero.
    void Force(States state, float rollPowerupSeconds = 0.0f) {
        _state = state;
        _rollingPowerupTimer = rollPowerupSeconds;
    }
};

// Every animator parameter the renderer sets, on a controller that only holds them.
inline constexpr const char* kParametersOnly = R"({"type": "AnimatorController",
  "parameters": [
    {"name": "rolling", "type": "Bool"}, {"name": "knockdown", "type": "Bool"},
    {"name": "verticalSpeed", "type": "Float"}, {"name": "jumpAngle", "type": "Float"},
    {"name": "fall", "type": "Bool"}, {"name": "onFire", "type": "Bool"},
    {"name": "freezed", "type": "Bool"}, {"name": "reset", "type": "Trigger"},
    {"name": "position", "type": "Int", "defaultInt": -1}, {"name": "raceStart", "type": "Trigger"},
    {"name": "stopDance", "type": "Trigger"}, {"name": "runAnimationIndex", "type": "Float"},
    {"name": "jumpAnimationIndex", "type": "Float"},
    {"name": "runSpeedAnim", "type": "Float", "defaultFloat": 1}],
  "states": [{"name": "Still"}]})";

// A racer on the Characters layer with three fires, dust and powerup effects, and a
// visual model carrying the animator and the renderer, read from a template as the game
// reads its characters.
inline constexpr const char* kRacerTemplate = R"({"name": "Racer", "layer": 4,
  "components": [
    {"type": "Rigidbody", "mass": 1},
    {"type": "LooksRacer"},
    {"type": "OnFireMeter", "_onFireFX": ["Fire_0", "Fire_1", "Fire_2"],
     "_onFireFXOffset": [0, 0.5, 0]},
    {"type": "CharacterEffects", "_rollDustFX": "RollDust", "_jumpDustFX": "JumpDust",
     "_rollFxOffset": [0, -0.3, -0.4], "_rollPowerupFX": "RollPowerup",
     "_rollPowerupStopFX": "RollPowerupStop", "_groundLayerMask": 4}],
  "children": [
    {"name": "Visual", "components": [
      {"type": "Animator", "controller": "parameters_only"}, {"type": "CharacterRenderer"}]},
    {"name": "Fire_0", "active": false}, {"name": "Fire_1", "active": false},
    {"name": "Fire_2", "active": false},
    {"name": "RollDust", "components": [{"type": "ParticleSystem", "settings": {"playOnAwake": false}}]},
    {"name": "JumpDust", "components": [{"type": "ParticleSystem", "settings": {"playOnAwake": false}}],
     "children": [{"name": "Ring", "components": [
       {"type": "ParticleSystem", "settings": {"playOnAwake": false}}]}]},
    {"name": "RollPowerup", "active": false}, {"name": "RollPowerupStop", "active": false}]})";

// Three on-fire levels whose run animation gets faster each step.
class LooksFixture : public PhysicsFixture {
protected:
    // Both arrays are indexed by on-fire level, and entry 0 is the level with no fire lit. The
    // constructor copies three entries from each, so they must keep the same length as its loop.
    static constexpr float kLevelAnimationSpeeds[] = {1.0f, 1.2f, 1.5f};
    static constexpr float kLevelRollSpeeds[] = {150.0f, 185.0f, 225.0f};

    // Types and settings are in place before a test calls Racer(), because the template names its
    // components by registered type and the meter takes its speeds from the settings.
    LooksFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        AnimTypes::Register(registry);
        PhysicsTypes::Register(registry);
        RenderTypes::Register(registry);
        CharacterTypes::Register(registry);
        // The name has to match the "type" string in the racer template, which is how the test's
        // subclass ends up on the racer in place of a plain controller.
        registry.AddComponent<LooksRacer>("LooksRacer");
        // Layer 2 corresponds to the template's _groundLayerMask of 4, since 1 << 2 is 4. The
        // template's "layer": 4 is a layer index, not a mask.
        engine.layers().SetLayerName(2, "Ground");
        database = &AssetDatabase::Install(engine, folder.path());
        // The file name without its extension is the key that the template's Animator uses, and
        // "racer" is the one that Racer() loads.
        folder.Put("parameters_only.json", kParametersOnly);
        folder.Put("racer.json", kRacerTemplate);

        ServiceLocator::Instance(engine);
        auto other = std::make_shared<OtherSettingsBase>();
        for (int level = 0; level < 3; ++level) {
            // The roll speed comes first in the entry and the animation speed second, so level 1
            // becomes {185, 1.2}.
            other->onFireData.push_back({kLevelRollSpeeds[level], kLevelAnimationSpeeds[level]});
        }
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", other);
        ServiceLocator::AddSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>("settings/powerups",
                                          std::make_shared<PowerupSettingsBase>());
    }

    GameObject& Racer(const glm::vec3& at = {0, 1, 0}) {
        GameObject* original = database->LoadTemplate("racer");
        // A failed load prints the captured error messages with the failure, so a mistake in the
        // JSON text shows its cause.
        EXPECT_NE(original, nullptr) << ::testing::PrintToString(log.Texts(LogLevel::Error));
        GameObject& racer = Instantiator::Instantiate(*original);
        // The position is set on the copy, leaving the loaded template as it was for a later
        // Racer() call.
        racer.transform().SetPosition(at);
        return racer;
    }
    // The path must name an existing child, because the result of Find is dereferenced at once.
    static GameObject& Child(GameObject& racer, const std::string& path) {
        return racer.transform().Find(path)->gameObject();
    }
    static Animator& Model(GameObject& racer) {
        return *Child(racer, "Visual").GetComponent<Animator>();
    }
    static CharacterRenderer& Renderer(GameObject& racer) {
        return *Child(racer, "Visual").GetComponent<CharacterRenderer>();
    }
    // Runs whole frames until the requested time is covered. The small margin absorbs rounding in
    // the summed float, which could otherwise add a frame: with a step of 0.02, 0.16 seconds gives
    // 8 frames. The time counted is unscaled, so a slowed clock advances less than this.
    void Seconds(float seconds) {
        for (float run = 0.0f; run < seconds - 1e-4f; run += kStep) {
            engine.RunFrame(kStep);
        }
    }

    CapturingLogSink log;
    // Members are constructed before the constructor body runs, so the folder exists by the time
    // its path is handed to the database.
    TemporaryFolder folder;
    AssetDatabase* database = nullptr;
};

}  // namespace brickfall::testing
