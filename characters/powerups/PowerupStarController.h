#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "characters/PowerupStar.h"
#include "data/settings/BoundSettings.h"
#include "data/settings/PowerupSettingsBase.h"
#include "data/settings/PowerupType.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace brickfall {

class Material;
class Random;

// A star pickup (a trigger tagged "Cheering"): which powerup it grants, and its collected and
// respawned looks. A racer that leaves it asks for its powerup; one that enters it collects
// it, and racers entering during the following second collect it too.
class PowerupStarController : public Behaviour, public PowerupStar {
public:
    static constexpr const char* kCollectTrigger = "Collect";
    static constexpr const char* kSpawnTrigger = "Spawn";
    static constexpr float kColliderOffDelay = 1.0f;
    // The grants draw from a stream of their own, so stars never shift the other draws.
    static constexpr std::uint32_t kRandomStream = 4;

    // The grant table. A forced type (the settings') wins, then the star's own fixed type;
    // otherwise a racer in the back half of the field (place / field above one half) draws
    // among ROLL, JETPACK, BOULDER and FREEZE, one in the front half among the first three.
    // HIT_BAR comes only forced or fixed.
    static PowerupType Grant(PowerupType forced, PowerupType fixed, int ownerPosition,
                             int totalInRace, Random& random);

    PowerupType GetPowerupType(int ownerPosition, int totalInRace) const override;
    void OnCollected();
    void DisableCollider();
    void OnSpawn();
    // The zone's look: its paint on the star's points, its glow on the heart. A missing
    // material leaves that part as the template has it.
    void Paint(const std::shared_ptr<Material>& paint, const std::shared_ptr<Material>& glow);

    PowerupType fixedPowerupType() const { return _fixedPowerupType; }

    const MethodTable& Methods() const override;

    static void Describe(TypeBuilder<PowerupStarController>& type) {
        type.Field("_fixedPowerupType", &PowerupStarController::_fixedPowerupType)
            .Field("_paintRenderers", &PowerupStarController::_paintRenderers)
            .Field("_glowRenderer", &PowerupStarController::_glowRenderer);
    }

protected:
    void Awake() override;

private:
    Ref<Animator> _animator;
    Ref<Collider> _collider;
    BoundSettings<PowerupSettingsBase> _powerupSettings;
    // NONE leaves the grant to the table.
    PowerupType _fixedPowerupType = PowerupType::NONE;
    // What a zone repaints.
    std::vector<Ref<MeshRenderer>> _paintRenderers;
    Ref<MeshRenderer> _glowRenderer;
};

}  // namespace brickfall
