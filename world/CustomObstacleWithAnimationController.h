#pragma once

#include <string>

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "framework/Poolable.h"

namespace brickfall {

class Animator;
class Rigidbody;

// An animated obstacle inside a building: its animation starts when the player enters its
// trigger; when the building unlocks, the pose freezes and its parts turn physical and are
// knocked loose. Its template keeps the animator disabled, the parts' box colliders disabled
// and their bodies kinematic; back in its pool it is so again, its animation at the start.
// A loose part that falls off the world leaves play as the building's own pieces do.
class CustomObstacleWithAnimationController : public Behaviour,
                                              public CollisionListener,
                                              public Poolable {
public:
    static constexpr const char* kPlayerTag = "Player";
    // The parts get this share of the building's unlock impulse.
    static constexpr float kImpulseDivisor = 5.0f;

    bool haveRecevedImpact() const { return _haveRecevedImpact; }
    void OnImpact(const glm::vec3& forceFactor);

    void OnTriggerEnter(Collider& other) override;
    void ResetForPool() override;

    static void Describe(TypeBuilder<CustomObstacleWithAnimationController>& type) {
        type.Field("_myTrigger", &CustomObstacleWithAnimationController::_myTrigger);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    static bool IsPlayer(const Collider& other);

    Ref<BoxCollider> _myTrigger;
    std::vector<Ref<Rigidbody>> _rigidbodiesInObstacle;
    std::vector<Ref<BoxCollider>> _collidersInObstacle;
    Ref<Animator> _animator;
    bool _haveRecevedImpact = false;
    // The state the animation starts from, noted as it first starts.
    std::string _entryState;
    float _entrySpeed = 1.0f;
};

}  // namespace brickfall
