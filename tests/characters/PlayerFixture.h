/*
 * Sets up a complete player on a strip of ground and lets tests steer it with scripted input. The
 * constructor adjusts the jump settings, adds the input module and creates the services, and
 * Player() then assembles the character and passes those services to its Init. Press() and
 * Release() queue pointer events that take effect once Frames() or FramesUntil() runs the engine.
 * What the player reports is collected in the tracker and display journals, which tests compare as
 * lists of strings.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/OldPlayerController.h"
#include "characters/PlayerHud.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeDescription.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/TrajectoryLine.h"
#include "game/race/TimeManager.h"
#include "presentation/feedback/HapticController.h"
#include "tests/characters/CharacterFixture.h"
#include "tests/support/TrackerJournal.h"
#include "world/BuildingController.h"

namespace brickfall::testing {

// Writes what the player asked of the display, one word per call.
class HudJournal : public Behaviour, public PlayerHud {
public:
    // Kept in call order and not cleared here, so a comparison with a whole list also catches
    // extra or repeated calls.
    std::vector<std::string> calls;
    void ShowTutorialTapAndHoldScreen(bool powerupBox) override {
        calls.push_back(powerupBox ? "hold(box)" : "hold");
    }
    void ShowTutorialReleaseScreen(bool powerupBox) override {
        calls.push_back(powerupBox ? "release(box)" : "release");
    }
    void HidetutorialScreens() override { calls.push_back("hide"); }
    void ShowCheering(PowerupType type) override {
        // Written as the enum's number, so PowerupType::ROLL appears as "cheer 1".
        calls.push_back("cheer " + std::to_string(static_cast<int>(type)));
    }
};

// A ground strip, the player's character on it with its aim line, the time manager and the
// display journal, and pointer input from a script.
class PlayerFixture : public CharacterFixture {
protected:
    // The two ends of the aiming sweep in degrees from upright: 5 is nearly straight up and 75
    // nearly flat.
    static constexpr glm::ivec2 kRange{5, 75};

    // The settings are fixed before a player exists, and the linear curve and speed of 1 keep the
    // sweep simple to reason about.
    PlayerFixture() {
        settings->minMaxRotationJump = kRange;
        settings->playerAimingSpeed = 1.0f;
        settings->playerAimCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        settings->tutorialSlowdownFactor = 0.05f;
        auto input = std::make_unique<InputModule>();
        // The raw pointer is taken before the module is moved into the engine, which owns the
        // script from then on.
        script = &input->AddSource(std::make_unique<ScriptedInput>());
        engine.AddModule(std::move(input));
        tracker = ServiceLocator::AddSystem<TrackerJournal>(engine);
        GameObject& services = engine.CreateGameObject("Services");
        timeManager = services.AddComponent<TimeManager>();
        haptics = services.AddComponent<HapticController>();
        hud = services.AddComponent<HudJournal>();
        GroundSlab(0.0f, -5.0f, 200.0f);
    }

    template <class Controller = OldPlayerController>
    Controller& Player(const glm::vec3& at = {0, 0.4f, 0}, bool aimLine = true) {
        // The batch stays open until the function returns, so it spans the creation of the
        // objects, the reading of the fields and Init.
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Player");
        root.SetTag("Player");
        root.SetLayer(kCharactersLayer);
        root.transform().SetPosition(at);
        root.AddComponent<Rigidbody>();
        // The two children have to exist before the fields are read further down, because
        // _capsuleCollider and _visualRoot refer to them by name.
        GameObject& capsule = Child(root, "Collider", {0, 0, 0});
        capsule.SetLayer(kCharactersLayer);
        capsule.AddComponent<CapsuleCollider>();
        Child(root, "Visual", {0, 0, 0});
        if (aimLine) {
            root.AddComponent<TrajectoryLine>();
        }
        root.AddComponent<OnFireMeter>();
        root.AddComponent<CharacterEffects>();
        // Runs before the controller is added, so whatever a derived fixture puts on the root is
        // already there when the controller arrives.
        Equip(root);
        auto* player = root.AddComponent<Controller>();
        // The base type is named explicitly, so a derived Controller is read through the
        // OldPlayerController description, and Controller must therefore derive from it.
        ReadInto<OldPlayerController>(*player, {{"_capsuleCollider", "Collider"},
                                                {"_visualRoot", "Visual"},
                                                {"_groundLayerMask", 1 << kGroundLayer}});
        player->Init(at, timeManager, haptics, nullptr, hud, nullptr);
        return *player;
    }

    // What a fixture adds to a racer's root beside its controller.
    virtual void Equip(GameObject& /*root*/) {}

    // Designer fields, read the way a template's are.
    template <class T>
    static void ReadInto(T& component, const nlohmann::json& fields) {
        ReadContext context(nullptr, "fixture");
        context.SetOwner(&component.gameObject());
        TypeDescription::Of<T>().Read(fields, &component, context);
        // Reading and resolving are separate steps: names are looked up only here, with the
        // component's own object as the owner set above.
        context.ResolveReferences();
    }

    // A building whose own trigger stands in front of it, at z.
    BuildingController& Building(float z, const nlohmann::json& fields,
                                 const std::string& tag = "") {
        GameObject& root = engine.CreateGameObject("Tower");
        root.transform().SetPosition({0, 0, z});
        root.SetTag(tag);
        auto* building = root.AddComponent<BuildingController>();
        ReadInto(*building, fields);
        auto* trigger = root.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({4, 4, 1});
        // The box is centred on the building's own z and reaches from the ground to 4 units up.
        // For a building at z 4 it covers z 3.5 to 4.5.
        trigger->SetCenter({0, 2, 0});
        return *building;
    }

    void Press() {
        // framesFed() is the index of the next frame to be fed, so the press has no effect until a
        // frame runs. Two calls without a frame between them land on the same one.
        script->At(script->framesFed(), [](Input& input) { input.PressPointer({10, 10}); });
    }
    void Release() {
        script->At(script->framesFed(), [](Input& input) { input.ReleasePointer({10, 10}); });
    }
    void Frames(int count) { Steps(count); }
    // Runs frames until `done` or the limit; whether it was reached.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        // The limit keeps a condition that is not met from hanging the test; the caller sees false
        // instead.
        return HeadlessDriver(engine, kStep).RunUntil(done, limit);
    }
    float timeScale() { return engine.time().timeScale(); }

    // Plain pointers to objects that live in the engine; the fixture does not delete them.
    ScriptedInput* script = nullptr;
    TrackerJournal* tracker = nullptr;
    TimeManager* timeManager = nullptr;
    HapticController* haptics = nullptr;
    HudJournal* hud = nullptr;
};

}  // namespace brickfall::testing
