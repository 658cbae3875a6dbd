/*
 * Runs a building through its time in play: it holds the pieces still, sleeps and wakes them by
 * the racers' distance, and breaks them loose when touched. Awake gathers the parts and records
 * the as-made state that ResetForPool later restores. Update compares z positions, with
 * _isBuildingActive and _isBuildingVisible as the state it moves through. Touch leads to Unlock,
 * which frees the bodies and pushes them, and _isTouched keeps that from happening twice until the
 * next reset.
 */
#include "world/BuildingController.h"

#include <algorithm>
#include <cmath>

#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/PooledInstance.h"
#include "framework/ServiceLocator.h"
#include "world/BuildingPiece.h"
#include "world/CustomObstacleWithAnimationController.h"
#include "world/MovingObstacleTransformUpdater.h"

namespace brickfall {

// The tests in GatherParts are independent, so a component goes into every list whose type it
// matches.
template <class T>
void BuildingController::KeepIf(Component& component, std::vector<Ref<T>>& parts) {
    if (T* part = ComponentAs<T>(component)) {
        parts.emplace_back(part);
    }
}

// One walk over the active parts, each list in hierarchy order: a building has many parts,
// and a walk per kind was a visible share of a fresh launch.
void BuildingController::GatherParts() {
    gameObject().ForEachInHierarchy(
        [this](GameObject& part) {
            for (const auto& component : part.components()) {
                KeepIf(*component, _rigidbodies);
                KeepIf(*component, _colliders);
                KeepIf(*component, _meshes);
                KeepIf(*component, _movableObstacles);
                KeepIf(*component, _joints);
            }
        },
        false);
}

// Has to gather before Start puts the building to sleep: the walk takes active parts, and sleeping
// switches the children off. Materials and the as-made fields are recorded here, before play can
// change them.
void BuildingController::Awake() {
    GatherParts();
    for (const Ref<MeshRenderer>& mesh : _meshes) {
        _madeMaterials.emplace_back(mesh, mesh->sharedMaterial());
    }
    _asMade = {_tutorialBuilding, _customBuilding, _buildingPartner};
    _optimizationMode = OptimizationRequested(SettingsOf<OtherSettingsSystem>(engine()));
    LockAndGetChunkDistance();
}

void BuildingController::Start() {
    Sleep();
}

void BuildingController::Sleep() {
    if (_optimizationMode) {
        SetBuildingActive(false);
        ToggleBuildingVisibility(false);
    }
}

// Brings a reused building back to its starting state. Clearing _isTouched lets Touch break it
// again, and the hit share and force return to their defaults because a boulder or fire hit may
// have changed them.
void BuildingController::ResetForPool() {
    _tutorialBuilding = _asMade.tutorialBuilding;
    _customBuilding = _asMade.customBuilding;
    _buildingPartner = _asMade.partner;
    _percentageOfPiecesAffectedByHit = kDefaultShareHit;
    _forceFactorWhenHit = kDefaultForceWhenHit;
    _isTouched = false;
    _owners.clear();
    _player.Reset();
    _sounds = BuildingSounds{};
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        body->ResetMotion();
    }
    for (const Ref<Joint>& joint : _joints) {
        joint->Mend();
    }
    RestoreMaterials();
    LockAndGetChunkDistance();
    // With optimization on, Sleep sets both flags to false; with it off they stay as set here, and
    // FollowRacers, which reads them, isn't run.
    _isBuildingActive = false;
    _isBuildingVisible = true;
    Sleep();
}

// Undoes ChangeMaterial, passing over meshes that are gone and those still wearing their own
// material.
void BuildingController::RestoreMaterials() {
    for (const auto& [mesh, material] : _madeMaterials) {
        if (MeshRenderer* live = mesh.Get(); live && live->sharedMaterial() != material) {
            live->SetSharedMaterial(material);
        }
    }
}

void BuildingController::Update() {
    RemoveIfTutorialPassed();
    _sounds.Listen(engine(), _rigidbodies, engine().time().deltaTime());
    // Until SetPlayer has named a player, a sleeping building stays asleep, even with owners
    // nearby.
    if (const GameObject* player = _player.Get(); player && _optimizationMode) {
        FollowRacers(player->transform().position().z);
    }
}

void BuildingController::RemoveIfTutorialPassed() {
    const GameObject* player = _player.Get();
    if (_tutorialBuilding && player &&
        player->transform().position().z > transform().position().z + kTutorialPassedDistance) {
        PooledInstance::RemoveFromPlay(gameObject());
    }
}

// Takes one step per frame: wake, then show, then hide or remove. Activity and visibility are
// separate because an owner can wake a building the player is still too far from to need drawn. A
// building woken in one frame is shown in a later one at the earliest.
void BuildingController::FollowRacers(float playerZ) {
    const float buildingZ = transform().position().z;
    if (!_isBuildingActive) {
        WakeIfRacerNear(playerZ);
    } else if (playerZ > buildingZ + kPassedDistance) {
        HideOrRemoveOncePassed();
    } else if (!_isBuildingVisible && playerZ >= buildingZ - kWakeDistance) {
        ToggleBuildingVisibility(true);
    }
}

// Once the player has passed, the building is only hidden while some owner has yet to pass it,
// since that owner can still run into it. With no owners, or none still live, it is removed at
// once.
void BuildingController::HideOrRemoveOncePassed() {
    const bool ownerLagsBehind = AnyOwner(
        [](float ownerZ, float buildingZ) { return ownerZ <= buildingZ + kPassedDistance; });
    if (!ownerLagsBehind) {
        // The chunk's holder goes with its building; a building placed alone goes by itself.
        Transform* holder = transform().parent();
        PooledInstance::RemoveFromPlay(holder ? holder->gameObject() : gameObject());
    } else if (_isBuildingVisible) {
        ToggleBuildingVisibility(false);
    }
}

void BuildingController::WakeIfRacerNear(float playerZ) {
    const float buildingZ = transform().position().z;
    if (playerZ >= buildingZ - kWakeDistance ||
        AnyOwner([](float ownerZ, float z) { return ownerZ >= z - kWakeDistance; })) {
        SetBuildingActive(true);
    }
}

// The test is a plain function pointer, so the lambdas given can't capture; that is why buildingZ
// is handed to them. Owners that no longer exist are skipped, and with none left the answer is
// false.
bool BuildingController::AnyOwner(bool (*test)(float ownerZ, float buildingZ)) const {
    const float buildingZ = transform().position().z;
    for (const Ref<GameObject>& owner : _owners) {
        if (const GameObject* live = owner.Get();
            live && test(live->transform().position().z, buildingZ)) {
            return true;
        }
    }
    return false;
}

void BuildingController::SetOwners(const std::vector<GameObject*>& owners) {
    _owners.clear();
    for (GameObject* owner : owners) {
        _owners.emplace_back(owner);
    }
}

// Switches the direct children, not the building's own object, whose Update is what wakes it
// again. Children with the cheering tag are left as they are.
void BuildingController::SetBuildingActive(bool active) {
    for (Transform* child : transform().children()) {
        if (!child->gameObject().CompareTag(kCheeringTag)) {
            child->gameObject().SetActive(active);
        }
    }
    _isBuildingActive = active;
}

void BuildingController::ToggleBuildingVisibility(bool visible) {
    // Dropping dead references first lets the loop below use each mesh unchecked.
    std::erase_if(_meshes, [](const Ref<MeshRenderer>& mesh) { return !mesh.Get(); });
    for (const Ref<MeshRenderer>& mesh : _meshes) {
        mesh.Get()->SetEnabled(visible);
    }
    _isBuildingVisible = visible;
}

// Spares meshes whose immediate parent has the cheering tag; a tag higher up doesn't count.
void BuildingController::ChangeMaterial(const std::shared_ptr<Material>& material) {
    for (const Ref<MeshRenderer>& mesh : _meshes) {
        MeshRenderer* live = mesh.Get();
        const Transform* parent = live ? live->transform().parent() : nullptr;
        if (live && !(parent && parent->gameObject().CompareTag(kCheeringTag))) {
            live->SetSharedMaterial(material);
        }
    }
}

// Makes the bodies kinematic and measures how far the pieces reach ahead of the root along z.
// Starting from 0, a root at 100 with bodies at 104 and 112 gives 12. The distance never shrinks:
// a later call starts from the earlier value, and bodies behind the root don't count.
void BuildingController::LockAndGetChunkDistance() {
    _isLock = true;
    const float rootZ = transform().position().z;
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            live->SetIsKinematic(true);
            _chunkDistance = std::max(_chunkDistance, live->transform().position().z - rootZ);
        }
    }
}

// Follows the chain of partners and unlocks each one not yet touched. Setting _isTouched ends the
// loop in a ring: with A and B as each other's partners, A's touch unlocks both and stops on
// coming back to A. Because the test comes last, touching an already touched building still
// reaches an untouched partner.
void BuildingController::Touch() {
    BuildingController* building = this;
    do {
        if (!building->_isTouched) {
            building->Unlock();
        }
        building->_isTouched = true;
        building = building->_buildingPartner.Get();
    } while (building && !building->_isTouched);
}

void BuildingController::TouchBy(GameObject& hitter) {
    if (_isTouched) {
        return;
    }
    // A building that is itself a piece takes the hit through that piece; otherwise it breaks
    // loose directly.
    if (BuildingPiece* rootPiece = GetComponent<BuildingPiece>()) {
        rootPiece->Hit(hitter, 0.0f);
    } else {
        Touch();
    }
}

// The parent is tried first, so a struck piece finds the building it belongs to; the struck object
// itself is the fallback. Null when neither has a controller.
BuildingController* BuildingController::FindFromStruck(GameObject& struck) {
    if (Transform* parent = struck.transform().parent()) {
        if (auto* building = parent->gameObject().GetComponent<BuildingController>()) {
            return building;
        }
    }
    return struck.GetComponent<BuildingController>();
}

void BuildingController::GoingToBeHitByOnFire() {
    _percentageOfPiecesAffectedByHit = 0.9f;
    _forceFactorWhenHit = {0.0f, 20.0f, 10.0f};
}

void BuildingController::GoingToBeHitByBoulder() {
    _percentageOfPiecesAffectedByHit = 0.9f;
    _forceFactorWhenHit = {0.0f, 30.0f, 0.0f};
}

void BuildingController::SetPlayer(GameObject* player) {
    _player = Ref<GameObject>(player);
}

// Frees the bodies before any push, because a kinematic body doesn't respond to forces. A building
// that has just left play still goes through the steps here, except for a custom building's fade.
void BuildingController::Unlock() {
    const bool leftPlay = RemoveIfFarBehindPlayer();
    _isLock = false;
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            live->SetIsKinematic(false);
        }
    }
    MoveCollidersToEnvironment();
    StopMovableObstacles();
    _sounds.OnBreakLoose(engine(), transform().position(), _rigidbodies);
    // A custom building pushes every piece from its coroutine, so it returns before the obstacle
    // and the random pushes.
    if (_customBuilding) {
        // Taken out of play (switched off in its pool, or destroyed at the frame's end), it has
        // nothing left to fade; a pooled one gets its scale and bodies back on its return.
        if (!leftPlay) {
            StartCoroutine(ApplyImpulseAndDoFadeOutAnim(_forceFactorWhenHit, kCustomWaitTime,
                                                        kCustomShrinkTime));
        }
        return;
    }
    if (auto* obstacle = _customObstacleWithAnimationController.Get()) {
        obstacle->OnImpact(_forceFactorWhenHit);
    }
    PushRandomPieces();
}

// True only when the building has been taken out of play; with no player set it stays.
bool BuildingController::RemoveIfFarBehindPlayer() {
    const GameObject* player = _player.Get();
    if (player &&
        player->transform().position().z - transform().position().z > kBehindPlayerDistance) {
        PooledInstance::RemoveFromPlay(gameObject());
        return true;
    }
    return false;
}

void BuildingController::MoveCollidersToEnvironment() {
    const int environment = engine().layers().NameToLayer("Environment");
    // Without a layer of that name, the colliders keep the layers they have.
    if (environment < 0) {
        return;
    }
    for (const Ref<Collider>& collider : _colliders) {
        if (Collider* live = collider.Get()) {
            live->gameObject().SetLayer(environment);
        }
    }
}

void BuildingController::StopMovableObstacles() {
    for (const Ref<MovingObstacleTransformUpdater>& mover : _movableObstacles) {
        if (MovingObstacleTransformUpdater* live = mover.Get()) {
            live->SetEnabled(false);
        }
    }
}

// 0.5 of 5 bodies is 2.5 and gives 2; 0.5 of 7 is 3.5 and gives 4.
int BuildingController::ImpulseCount(float share, int bodyCount) {
    // Computed in double so 0.5 x 5 lands exactly on the half; nearbyint rounds halves even.
    return static_cast<int>(std::nearbyint(static_cast<double>(share) * bodyCount));
}

void BuildingController::PushRandomPieces() {
    const int bodyCount = static_cast<int>(_rigidbodies.size());
    const int picks = ImpulseCount(_percentageOfPiecesAffectedByHit, bodyCount);
    for (int pick = 0; pick < picks; ++pick) {
        // Each pick is a fresh draw, so one body can be pushed twice and another not at all: the
        // share sets the number of pushes, not of bodies pushed. With no bodies there are no
        // picks, and nothing is drawn from an empty range.
        if (Rigidbody* body = _rigidbodies[engine().random().Range(0, bodyCount)].Get()) {
            body->AddForce(_forceFactorWhenHit, ForceMode::Impulse);
        }
    }
}

void BuildingController::PushEveryPiece(const glm::vec3& force) {
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            live->AddForce(force, ForceMode::Impulse);
        }
    }
}

// The force is taken by value because the coroutine outlives the call that started it. Pieces fly
// for waitTime, then the whole building shrinks over animTime.
Coroutine BuildingController::ApplyImpulseAndDoFadeOutAnim(glm::vec3 force, float waitTime,
                                                           float animTime) {
    PushEveryPiece(force);
    co_await WaitForSeconds{waitTime};
    const glm::vec3 originScale = transform().localScale();
    // With an animTime of 2, a timer of 0.5 gives 0.75 of the scale. The loop ends before the
    // factor reaches zero, and an animTime of 0 skips it, and the division with it.
    for (float timer = 0.0f; timer < animTime; timer += engine().time().deltaTime()) {
        transform().SetLocalScale(originScale * (1.0f - timer / animTime));
        co_await NextFrame{};
    }
    // The bodies go before the scale reaches zero: under a zero-scaled parent a body's pose
    // has no local form, and the physics writing one back would make it NaN.
    RemoveBodiesAndColliders();
    transform().SetLocalScale(glm::vec3(0.0f));
}

// Takes out the components, not their objects. The lists keep their references, so later users
// must go on checking Get.
void BuildingController::RemoveBodiesAndColliders() {
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            PooledInstance::RemoveFromPlay(*live);
        }
    }
    for (const Ref<Collider>& collider : _colliders) {
        if (Collider* live = collider.Get()) {
            PooledInstance::RemoveFromPlay(*live);
        }
    }
}

}  // namespace brickfall
