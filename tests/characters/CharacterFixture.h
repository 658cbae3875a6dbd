/*
 * Provides a bare racer, assembled by hand, and the settings and services it reads. The fixture's
 * constructor names the layers and installs the systems, so a racer built afterwards finds them in
 * place. The test racer picks a driving step from its state on every physics step and opens up the
 * protected steps of its base class, so a test can either let time pass or call one step directly.
 */
#pragma once

#include <memory>
#include <string>

#include "characters/CharacterController.h"
#include "characters/CharacterEffects.h"
#include "characters/OnFireMeter.h"
#include "data/player/PlayerDataSystem.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "framework/ServiceLocator.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace brickfall::testing {

// Drives a racer the way every driving subclass does: the shared physics-step skeleton,
// the late step, and landing on any ground contact. Tests call the shared steps directly.
class TestRacer : public CharacterController, public CollisionListener {
public:
    using CharacterController::AfterLastJump;
    using CharacterController::CheckIfFalling;
    using CharacterController::CollisionStay;
    using CharacterController::DoFall;
    using CharacterController::DoJump;
    using CharacterController::ForceRotation;
    using CharacterController::GrowCollider;
    using CharacterController::OnFallingInHole;
    using CharacterController::OnGroundHit;
    using CharacterController::OnObstacleHit;
    using CharacterController::SetRollCollider;
    using CharacterController::UpdateJump;

    // The designer fields a template would set.
    void Wire(CapsuleCollider* capsule, GameObject* visual, Rigidbody* hips, int groundMask) {
        // Null is passed for the capsule or the hips when a racer is built without them.
        _capsuleCollider = Ref<CapsuleCollider>(capsule);
        _visualRoot = Ref<GameObject>(visual);
        _hips = Ref<Rigidbody>(hips);
        _groundLayerMask = groundMask;
    }
    void SetRagdollDurations(float toRagdoll, float toAnim, float inRagdoll) {
        // Durations in seconds. The time in the ragdoll is counted from the hit, so it overlaps
        // the blend into the ragdoll instead of following it.
        _animToRagdollDuration = toRagdoll;
        _ragdollToAnimDuration = toAnim;
        _timeInRagdollBeforeRecovery = inRagdoll;
    }
    Rigidbody* hips() const { return _hips.Get(); }
    OnFireMeter& meter() const { return *onFireMeter(); }
    const RacerRevival& revival() const { return _revival; }
    // What a building's jump trigger does as the racer passes it.
    void SetHaveObstacleInFront(bool value) { _haveObstacleInFront = value; }
    // What an opponent's freeze does to the state.
    // (The racer's own Freeze needs the ice of a RacerPowerups, which a bare racer has not.)
    void SetFreezedState() { _state = States::FREEZED; }

    void OnCollisionEnter(const Collision& collision) override {
        // The tag decides what counts as a landing, so ground made without it would leave a
        // jumping racer in the air state. The other object may be null and is checked first.
        if (collision.gameObject && collision.gameObject->CompareTag("Ground")) {
            OnGroundHit(false);
        }
    }

protected:
    void FixedUpdate() override {
        // States without a case are not driven at all: a knocked down or frozen racer moves by
        // physics alone until its state changes.
        switch (_state) {
            case States::START:
                CheckPositionInStart();
                break;
            case States::ROLLING:
                // Checked before rolling, so a racer that has lost the ground starts to fall in
                // this step and is not pushed forward once more.
                if (CheckIfFalling()) {
                    DoFall();
                } else {
                    UpdateRoll(CurrentRollSpeed());
                }
                break;
            case States::JUMPING:
                UpdateJump();
                break;
            default:
                break;
        }
    }
    void LateUpdate() override { LateUpdateChar(); }
};

// Layers as the shipped settings name them; a racer passes through its own ragdoll.
class CharacterFixture : public PhysicsFixture {
protected:
    static constexpr int kGroundLayer = 2;
    static constexpr int kCharactersLayer = 4;
    static constexpr int kRagdollLayer = 5;

    CharacterFixture() {
        engine.layers().SetLayerName(kGroundLayer, "Ground");
        engine.layers().SetLayerName(kCharactersLayer, "Characters");
        engine.layers().SetLayerName(kRagdollLayer, "Ragdoll");
        // The limbs are placed at the bones, within the racer's own capsule; if the two layers
        // collided, the racer and its ragdoll would push each other apart.
        world().IgnoreLayerCollision(kCharactersLayer, kRagdollLayer);
        PlatformServices::Install(engine, data.path());
        ServiceLocator::Instance(engine);
        // The fixture keeps this pointer to the object the system reads, so tests can look up a
        // value or change one after setup.
        settings = std::make_shared<OtherSettingsBase>();
        // Gives the meter indices 0 to 2, enough for a test to raise it and see it reset.
        settings->onFireData = {{150.0f, 1.0f}, {185.0f, 1.1f}, {225.0f, 1.2f}};
        ServiceLocator::AddSystem<OtherSettingsSystem>(engine)->settingsBase =
            AssetRef<OtherSettingsBase>("settings/other", settings);
        ServiceLocator::AddSystem<PowerupSettingsSystem>(engine)->settingsBase =
            AssetRef<PowerupSettingsBase>("settings/powerups",
                                          std::make_shared<PowerupSettingsBase>());
        players = ServiceLocator::AddSystem<PlayerDataSystem>(engine);
    }

    // A slab whose top lies at `top`, spanning z from `fromZ` to `toZ`.
    GameObject& GroundSlab(float top, float fromZ, float toZ) {
        // Box takes a centre and a size, and the slab is 1 thick, hence the half unit. For top 0
        // and z from -10 to 200 the centre is (0, -0.5, 95) and the size 10 by 1 by 210.
        GameObject& slab =
            Box("Ground", {0, top - 0.5f, (fromZ + toZ) * 0.5f}, {10, 1, toZ - fromZ});
        // Ground needs both marks: the layer matches the racer's ground mask, and the tag is what
        // its collision handler looks for.
        slab.SetLayer(kGroundLayer);
        slab.SetTag("Ground");
        return slab;
    }

    // Switching a part off leaves it out of the racer altogether, for tests of how the code copes
    // without it.
    struct RacerOptions {
        bool capsule = true;
        bool ragdoll = true;
        bool gravity = true;
    };

    // A root body with its capsule on its own child, a visual root with two bones, and a
    // two-limb ragdoll (hips and spine) that follows them.
    TestRacer& Racer(const glm::vec3& at, RacerOptions options) {
        // Lives until the function returns, so the whole assembly, with the wiring at its end,
        // happens inside one batch.
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Racer");
        root.SetLayer(kCharactersLayer);
        root.transform().SetPosition(at);
        auto* body = root.AddComponent<Rigidbody>();
        body->SetUseGravity(options.gravity);
        GameObject* capsuleObject = nullptr;
        if (options.capsule) {
            capsuleObject = &Child(root, "Collider", {0, 0, 0});
            capsuleObject->SetLayer(kCharactersLayer);
            capsuleObject->AddComponent<CapsuleCollider>();
        }
        GameObject& visual = Child(root, "Visual", {0, 0, 0});
        Rigidbody* hips = nullptr;
        if (options.ragdoll) {
            // The spine hangs from the hips, so the bones stand 0.3 and 0.6 above the root.
            GameObject& hipsBone = Child(visual, "Hips", {0, 0.3f, 0});
            GameObject& spineBone = Child(hipsBone, "Spine", {0, 0.3f, 0});
            // Has to exist before the limbs, because each limb registers its bone and body with
            // it.
            auto* ragdoll = root.AddComponent<ActiveRagdoll>();
            hips = &Limb(root, "HipsLimb", hipsBone, *ragdoll);
            Rigidbody& spine = Limb(root, "SpineLimb", spineBone, *ragdoll);
            // Ties the spine's body to the hips; without the joint the two limbs would drift apart
            // once the ragdoll goes limp.
            auto* joint = spine.gameObject().AddComponent<CharacterJoint>();
            joint->SetConnectedBody(hips);
        }
        auto* racer = root.AddComponent<TestRacer>();
        root.AddComponent<OnFireMeter>();
        root.AddComponent<CharacterEffects>();
        racer->Wire(capsuleObject ? capsuleObject->GetComponent<CapsuleCollider>() : nullptr,
                    &visual, hips, 1 << kGroundLayer);
        return *racer;
    }
    TestRacer& Racer(const glm::vec3& at) { return Racer(at, RacerOptions{}); }

    GameObject& Child(GameObject& parent, const std::string& name, const glm::vec3& local) {
        GameObject& child = engine.CreateGameObject(name);
        child.transform().SetParent(&parent.transform(), false);
        // Set after parenting, so the offset is read relative to the parent.
        child.transform().SetLocalPosition(local);
        return child;
    }

    Rigidbody& Limb(GameObject& root, const std::string& name, GameObject& bone,
                    ActiveRagdoll& ragdoll) {
        // The limb hangs from the root, not from its bone, so physics can move it apart from the
        // animated pose. Its start is the bone's world position turned into root space: for a root
        // at (1.5, 0.35, 0) the hips bone is at (1.5, 0.65, 0), which gives (0, 0.3, 0).
        GameObject& limb =
            Child(root, name, root.transform().InverseTransformPoint(bone.transform().position()));
        limb.SetLayer(kRagdollLayer);
        limb.AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* body = limb.AddComponent<Rigidbody>();
        ragdoll.AddLimb(bone.transform(), *body);
        return *body;
    }

    // The level decides whether the player waits for a revive after going down, so set it before
    // the hit.
    void PlayLevel(int level) { players->PlayerDataBase().Level = level; }
    // Adding a half before the cast rounds to the nearest whole step; plain truncation would drop
    // one when the division comes out slightly low, such as 49.999.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    CapturingLogSink log;
    TemporaryFolder data;
    std::shared_ptr<OtherSettingsBase> settings;
    PlayerDataSystem* players = nullptr;
};

}  // namespace brickfall::testing
