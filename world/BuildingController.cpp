#include "world/BuildingController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/BuildingPiece.h"

namespace brickfall {

void BuildingController::Awake() {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
        _rigidbodies.emplace_back(body);
    }
    for (Collider* collider : GetComponentsInChildren<Collider>()) {
        _colliders.emplace_back(collider);
    }
    LockAndGetChunkDistance();
}

void BuildingController::Update() {
    const GameObject* player = _player.Get();
    if (_tutorialBuilding && player &&
        player->transform().position().z > transform().position().z + kTutorialPassedDistance) {
        engine().Destroy(gameObject());
    }
}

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
    if (BuildingPiece* rootPiece = GetComponent<BuildingPiece>()) {
        rootPiece->Hit(hitter, 0.0f);
    } else {
        Touch();
    }
}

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

void BuildingController::Unlock() {
    RemoveIfFarBehindPlayer();
    _isLock = false;
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            live->SetIsKinematic(false);
        }
    }
    MoveCollidersToEnvironment();
    // Moving and animated obstacles inside buildings are stopped and told of the impact
    // here once they exist.
    if (_customBuilding) {
        StartCoroutine(
            ApplyImpulseAndDoFadeOutAnim(_forceFactorWhenHit, kCustomWaitTime, kCustomShrinkTime));
        return;
    }
    PushRandomPieces();
}

void BuildingController::RemoveIfFarBehindPlayer() {
    const GameObject* player = _player.Get();
    if (player &&
        player->transform().position().z - transform().position().z > kBehindPlayerDistance) {
        engine().Destroy(gameObject());
    }
}

void BuildingController::MoveCollidersToEnvironment() {
    const int environment = engine().layers().NameToLayer("Environment");
    if (environment < 0) {
        return;
    }
    for (const Ref<Collider>& collider : _colliders) {
        if (Collider* live = collider.Get()) {
            live->gameObject().SetLayer(environment);
        }
    }
}

int BuildingController::ImpulseCount(float share, int bodyCount) {
    // Computed in double so 0.5 x 5 lands exactly on the half; nearbyint rounds halves even.
    return static_cast<int>(std::nearbyint(static_cast<double>(share) * bodyCount));
}

void BuildingController::PushRandomPieces() {
    const int bodyCount = static_cast<int>(_rigidbodies.size());
    const int picks = ImpulseCount(_percentageOfPiecesAffectedByHit, bodyCount);
    for (int pick = 0; pick < picks; ++pick) {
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

Coroutine BuildingController::ApplyImpulseAndDoFadeOutAnim(glm::vec3 force, float waitTime,
                                                           float animTime) {
    PushEveryPiece(force);
    co_await WaitForSeconds{waitTime};
    const glm::vec3 originScale = transform().localScale();
    for (float timer = 0.0f; timer <= animTime; timer += engine().time().deltaTime()) {
        transform().SetLocalScale(originScale * (1.0f - timer / animTime));
        co_await NextFrame{};
    }
    transform().SetLocalScale(glm::vec3(0.0f));
    RemoveBodiesAndColliders();
}

void BuildingController::RemoveBodiesAndColliders() {
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        if (Rigidbody* live = body.Get()) {
            engine().Destroy(*live);
        }
    }
    for (const Ref<Collider>& collider : _colliders) {
        if (Collider* live = collider.Get()) {
            engine().Destroy(*live);
        }
    }
}

}  // namespace brickfall
