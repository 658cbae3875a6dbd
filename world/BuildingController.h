#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class Collider;
class GameObject;
class Rigidbody;

// A stack of jointed pieces that stands frozen until something first touches it; then its
// pieces turn dynamic, a share of them is pushed, and the joints break under the physics.
class BuildingController : public Behaviour {
public:
    static constexpr float kDefaultShareHit = 0.2f;
    static constexpr glm::vec3 kDefaultForceWhenHit{0.0f, 0.0f, 15.0f};
    static constexpr float kCustomWaitTime = 0.5f;
    static constexpr float kCustomShrinkTime = 0.5f;
    // A bot touching a building this far behind the player removes it.
    static constexpr float kBehindPlayerDistance = 10.0f;
    static constexpr float kTutorialPassedDistance = 5.0f;

    float botJumpAngleMin() const { return _botJumpAngleMin; }
    float botJumpAngleMax() const { return _botJumpAngleMax; }
    float onFireJumpAngle() const { return _onFireJumpAngle; }
    bool hasJumpForced() const { return _jumpForced; }
    bool isLock() const { return _isLock; }
    bool isTouched() const { return _isTouched; }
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

    // How many random picks get the unlock push: the share of the bodies, halves to even.
    static int ImpulseCount(float share, int bodyCount);

    // Overwritten by hitters just before they touch.
    float _percentageOfPiecesAffectedByHit = kDefaultShareHit;
    glm::vec3 _forceFactorWhenHit = kDefaultForceWhenHit;

    static void Describe(TypeBuilder<BuildingController>& type) {
        type.Field("_botJumpAngleMin", &BuildingController::_botJumpAngleMin)
            .Field("_botJumpAngleMax", &BuildingController::_botJumpAngleMax)
            .Field("_onFireJumpAngle", &BuildingController::_onFireJumpAngle)
            .Field("_jumpForced", &BuildingController::_jumpForced)
            .Field("_customBuilding", &BuildingController::_customBuilding)
            .Field("_buildingPartner", &BuildingController::_buildingPartner)
            .Field("_tutorialBuilding", &BuildingController::_tutorialBuilding);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void PushRandomPieces();
    void PushEveryPiece(const glm::vec3& force);
    void RemoveIfFarBehindPlayer();
    void RemoveBodiesAndColliders();
    void MoveCollidersToEnvironment();
    Coroutine ApplyImpulseAndDoFadeOutAnim(glm::vec3 force, float waitTime, float animTime);

    float _botJumpAngleMin = 0.0f;
    float _botJumpAngleMax = 0.0f;
    float _onFireJumpAngle = -10.0f;
    bool _jumpForced = false;
    bool _customBuilding = false;
    Ref<BuildingController> _buildingPartner;
    std::vector<Ref<Rigidbody>> _rigidbodies;
    std::vector<Ref<Collider>> _colliders;
    bool _isTouched = false;
    bool _isLock = true;
    bool _tutorialBuilding = false;
    Ref<GameObject> _player;
    float _chunkDistance = 0.0f;
};

}  // namespace brickfall
