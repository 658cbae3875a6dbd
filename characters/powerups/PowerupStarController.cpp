/*
 * Decides what a star grants and takes it through collection and respawn. GetPowerupType feeds the
 * settings, the star's fixed type and the racer's place into Grant, and changes nothing on the
 * star itself. OnCollected starts the collected look and two timers: one switches the collider
 * off, the other calls OnSpawn, which restores look and collider. Both timers find their methods
 * by name in the Methods table.
 */
#include "characters/powerups/PowerupStarController.h"

#include <array>

#include "characters/powerups/PowerupAnimator.h"
#include "data/settings/PowerupSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace brickfall {
namespace {

constexpr float kBackHalf = 0.5f;
// Order matters: the front half draws from the start of this list, so FREEZE, standing last, is
// left to the back half.
constexpr std::array<PowerupType, 4> kDraws{PowerupType::ROLL, PowerupType::JETPACK,
                                            PowerupType::BOULDER, PowerupType::FREEZE};
// The front half draws among the first three.
constexpr int kFrontHalfDraws = 3;

}  // namespace

PowerupType PowerupStarController::Grant(PowerupType forced, PowerupType fixed, int ownerPosition,
                                         int totalInRace, Random& random) {
    if (forced != PowerupType::NONE) {
        return forced;
    }
    if (fixed != PowerupType::NONE) {
        return fixed;
    }
    // The comparison is strict: place 3 of 6 is exactly 0.5 and counts as front, place 4 of 6 is
    // about 0.67 and counts as back. An empty field counts as front and skips the division. The
    // casts keep the fraction, which integer division would drop.
    const bool backHalf =
        totalInRace > 0 &&
        static_cast<float>(ownerPosition) / static_cast<float>(totalInRace) > kBackHalf;
    const int count = backHalf ? static_cast<int>(kDraws.size()) : kFrontHalfDraws;
    // The index must stay below count: 0 to 2 for the front half, 0 to 3 for the back half.
    return kDraws[static_cast<std::size_t>(random.Range(0, count))];
}

void PowerupStarController::Awake() {
    _animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
    _collider = Ref<Collider>(GetComponent<Collider>());
    _powerupSettings = SettingsOf<PowerupSettingsSystem>(engine());
}

PowerupType PowerupStarController::GetPowerupType(int ownerPosition, int totalInRace) const {
    return Grant(_powerupSettings->forcedPowerupType, _fixedPowerupType, ownerPosition, totalInRace,
                 engine().randomSources().Stream(kRandomStream));
}

void PowerupStarController::OnCollected() {
    PowerupAnimator::Trigger(_animator.Get(), kCollectTrigger);
    // The collider stays on until this fires, which is what lets racers close behind collect the
    // same star.
    Invoke("DisableCollider", kColliderOffDelay);
    Invoke("OnSpawn", _powerupSettings->powerupBoxRespawnDelay);
}

void PowerupStarController::DisableCollider() {
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
}

// A respawn sooner than the collider's switch-off must not be switched off after it.
void PowerupStarController::OnSpawn() {
    // With a respawn delay of 0.5 s the switch-off is still due half a second later; left pending,
    // it would make a visible star impossible to collect.
    CancelInvoke("DisableCollider");
    // Collections while it was gone leave nothing behind to hide it again.
    PowerupAnimator::Restart(_animator.Get());
    PowerupAnimator::Trigger(_animator.Get(), kSpawnTrigger);
    if (Collider* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
}

void PowerupStarController::Paint(const std::shared_ptr<Material>& paint,
                                  const std::shared_ptr<Material>& glow) {
    // Paint and glow are applied independently, and references that no longer resolve are skipped,
    // so a star with missing parts still gets the rest of its look.
    if (paint) {
        for (const Ref<MeshRenderer>& point : _paintRenderers) {
            if (MeshRenderer* renderer = point.Get()) {
                renderer->SetSharedMaterial(paint);
            }
        }
    }
    if (MeshRenderer* heart = _glowRenderer.Get(); heart && glow) {
        heart->SetSharedMaterial(glow);
    }
}

const MethodTable& PowerupStarController::Methods() const {
    static const MethodTable table = MethodTable::Of<PowerupStarController>(
        Behaviour::Methods(), {{"DisableCollider", &PowerupStarController::DisableCollider},
                               {"OnSpawn", &PowerupStarController::OnSpawn}});
    return table;
}

}  // namespace brickfall
