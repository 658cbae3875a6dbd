#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/settings/BoundSettings.h"
#include "data/settings/PowerupSettingsBase.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace brickfall {

class BuildingController;

// The BOULDER: launched from a racer's position, it rolls down the track on its own and
// knocks over the first intact building it meets, then hides; a hole or the finish line
// hides it too. Its "Hide" animation ends by calling Destroy.
class PowerupBoulderController : public Behaviour, public CollisionListener {
public:
    static constexpr const char* kHideTrigger = "Hide";
    // A boulder this far below where it started has left the track (its level may be gone).
    static constexpr float kFallenAwayDepth = 30.0f;

    bool done = false;

    void ManageForwardMovement();
    static BuildingController* GetBuildingController(GameObject& target);
    void Destroy();

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<PowerupBoulderController>& type) {
        type.Field("_vfx", &PowerupBoulderController::_vfx);
    }

protected:
    void Awake() override;
    void Start() override { _startHeight = transform().position().y; }
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Without an animator the boulder goes at once.
    void Hide();

    std::vector<Ref<GameObject>> _vfx;
    std::vector<glm::vec3> _vfxOffsets;
    BoundSettings<PowerupSettingsBase> _powerupSettings;
    Ref<Rigidbody> _rigidBody;
    Ref<Animator> _animator;
    float _startHeight = 0.0f;
};

}  // namespace brickfall
