#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Poolable.h"
#include "world/BuildingSounds.h"
#include "world/CustomObstacleWithAnimationController.h"

namespace brickfall {

class Collider;
class GameObject;
class Joint;
class Material;
class MeshRenderer;
class MovingObstacleTransformUpdater;
class Rigidbody;

// A stack of jointed pieces that stands frozen until something first touches it; then its
// pieces turn dynamic, a share of them is pushed, and the joints break under the physics.
// Back in its pool it stands whole again: still, jointed, locked and asleep.
class BuildingController : public Behaviour, public Poolable {
public:
    static constexpr float kDefaultShareHit = 0.2f;
    static constexpr glm::vec3 kDefaultForceWhenHit{0.0f, 0.0f, 15.0f};
    static constexpr float kCustomWaitTime = 0.5f;
    static constexpr float kCustomShrinkTime = 0.5f;
    // A bot touching a building this far behind the player removes it.
    static constexpr float kBehindPlayerDistance = 10.0f;
    static constexpr float kTutorialPassedDistance = 5.0f;
    // In optimisation mode: wakes when a racer is this close, hides or goes once passed.
    static constexpr float kWakeDistance = 27.5f;
    static constexpr float kPassedDistance = 20.0f;
    static constexpr const char* kCheeringTag = "Cheering";

    float botJumpAngleMin() const { return _botJumpAngleMin; }
    float botJumpAngleMax() const { return _botJumpAngleMax; }
    float onFireJumpAngle() const { return _onFireJumpAngle; }
    bool hasJumpForced() const { return _jumpForced; }
    bool isCustomBuilding() const { return _customBuilding; }
    bool isLock() const { return _isLock; }
    bool isTouched() const { return _isTouched; }
    // Marks it touched without unlocking anything: a building a hidden bot was let through.
    void SetIsTouched(bool touched) { _isTouched = touched; }
    float chunkDistance() const { return _chunkDistance; }
    float GetJumpAngle() const { return (_botJumpAngleMin + _botJumpAngleMax) * 0.5f; }

    // Touches this building and walks its partner chain, unlocking each untouched one once.
    void Touch();
    // How a hitter touches: through the root's own piece when it has one (no push).
    void TouchBy(GameObject& hitter);
    // The building a racer or a boulder struck: on the struck object's parent, else on the
    // object itself.
    static BuildingController* FindFromStruck(GameObject& struck);

    void GoingToBeHitByOnFire();
    void GoingToBeHitByBoulder();
    void Unlock();
    void LockAndGetChunkDistance();
    void MarkAsTutorialBuilding() { _tutorialBuilding = true; }
    void SetPartner(BuildingController* partner) {
        _buildingPartner = Ref<BuildingController>(partner);
    }
    void SetCustomBuilding(bool custom) { _customBuilding = custom; }
    // The player's character object; the character layer passes its scene object.
    void SetPlayer(GameObject* player);
    // The racers' objects assigned to this building's chunk, in order.
    void SetOwners(const std::vector<GameObject*>& owners);
    void SetBuildingActive(bool active);
    void ToggleBuildingVisibility(bool visible);
    void ChangeMaterial(const std::shared_ptr<Material>& material);
    bool isBuildingActive() const { return _isBuildingActive; }
    bool isBuildingVisible() const { return _isBuildingVisible; }
    bool isTutorialBuilding() const { return _tutorialBuilding; }
    GameObject* player() const { return _player.Get(); }
    const std::vector<Ref<GameObject>>& owners() const { return _owners; }

    // How many random picks get the unlock push: the share of the bodies, halves to even.
    static int ImpulseCount(float share, int bodyCount);

    void ResetForPool() override;

    // Overwritten by hitters just before they touch.
    float _percentageOfPiecesAffectedByHit = kDefaultShareHit;
    glm::vec3 _forceFactorWhenHit = kDefaultForceWhenHit;

    static void Describe(TypeBuilder<BuildingController>& type) {
        type.Field("_botJumpAngleMin", &BuildingController::_botJumpAngleMin)
            .Field("_botJumpAngleMax", &BuildingController::_botJumpAngleMax)
            .Field("_onFireJumpAngle", &BuildingController::_onFireJumpAngle)
            .Field("_jumpForced", &BuildingController::_jumpForced)
            .Field("_customBuilding", &BuildingController::_customBuilding)
            .Field("_customObstacleWithAnimationController",
                   &BuildingController::_customObstacleWithAnimationController)
            .Field("_buildingPartner", &BuildingController::_buildingPartner)
            .Field("_tutorialBuilding", &BuildingController::_tutorialBuilding);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What the template says, before any caller changes it for one race.
    struct AsMade {
        bool tutorialBuilding = false;
        bool customBuilding = false;
        Ref<BuildingController> partner;
    };

    void GatherParts();
    template <class T>
    static void KeepIf(Component& component, std::vector<Ref<T>>& parts);
    void Sleep();
    void RestoreMaterials();
    void RemoveIfTutorialPassed();
    void FollowRacers(float playerZ);
    void HideOrRemoveOncePassed();
    void WakeIfRacerNear(float playerZ);
    bool AnyOwner(bool (*test)(float ownerZ, float buildingZ)) const;
    void PushRandomPieces();
    void PushEveryPiece(const glm::vec3& force);
    // Whether it took the building out of play.
    bool RemoveIfFarBehindPlayer();
    void RemoveBodiesAndColliders();
    void MoveCollidersToEnvironment();
    void StopMovableObstacles();
    Coroutine ApplyImpulseAndDoFadeOutAnim(glm::vec3 force, float waitTime, float animTime);

    float _botJumpAngleMin = 0.0f;
    float _botJumpAngleMax = 0.0f;
    float _onFireJumpAngle = -10.0f;
    bool _jumpForced = false;
    bool _customBuilding = false;
    Ref<CustomObstacleWithAnimationController> _customObstacleWithAnimationController;
    Ref<BuildingController> _buildingPartner;
    std::vector<Ref<Rigidbody>> _rigidbodies;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<Joint>> _joints;
    AsMade _asMade;
    bool _isTouched = false;
    bool _isLock = true;
    bool _tutorialBuilding = false;
    std::vector<Ref<GameObject>> _owners;
    Ref<GameObject> _player;
    // Read once at creation from the other settings; off when they are missing.
    bool _optimizationMode = false;
    std::vector<Ref<MeshRenderer>> _meshes;
    // Each renderer's material as made: a zone paints its own, and the pool puts it back.
    std::vector<std::pair<Ref<MeshRenderer>, std::shared_ptr<Material>>> _madeMaterials;
    bool _isBuildingActive = false;
    bool _isBuildingVisible = true;
    float _chunkDistance = 0.0f;
    std::vector<Ref<MovingObstacleTransformUpdater>> _movableObstacles;
    BuildingSounds _sounds;
};

}  // namespace brickfall
