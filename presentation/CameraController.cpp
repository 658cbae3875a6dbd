/*
 * Places the camera rig when a target is set and moves it after the target in each LateUpdate.
 * SetTarget fixes the sideways offset once; later frames keep that x, while FollowedPosition picks
 * height and z from the racer's state. Awake and SetTarget both fetch the settings, so either may
 * come first.
 */
#include "presentation/CameraController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "characters/CharacterController.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "framework/ServiceLocator.h"

namespace brickfall {

void CameraController::Awake() {
    _cachedTransform = Ref<Transform>(&transform());
    FetchSettings();
}

void CameraController::FetchSettings() {
    if (_settingsFetched) {
        return;
    }
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
    _settingsFetched = true;
}

const OtherSettingsBase& CameraController::settings() const {
    return *_otherSettings;
}

CharacterController* CameraController::target() const {
    return _target.Get();
}

void CameraController::SetTarget(CharacterController* target) {
    // The game manager may hand over the player before this rig has woken.
    FetchSettings();
    _target = Ref<CharacterController>(target);
    // A null target empties both references, and LateUpdate then leaves the rig where it stands.
    _targetTransform = target ? Ref<Transform>(&target->transform()) : Ref<Transform>();
    if (!target) {
        return;
    }
    const glm::vec3 targetPosition = target->transform().position();
    const glm::vec3 rig = transform().position();
    transform().SetPosition(
        {targetPosition.x + settings().distanceBetweenPlayers, rig.y, targetPosition.z});
}

glm::vec3 CameraController::FollowedPosition(const CharacterController& target,
                                             const glm::vec3& rig) const {
    const glm::vec3 followed = target.transform().position();
    // By default the height holds and only z follows, so an ordinary change in the racer's height
    // does not move the camera.
    float y = rig.y;
    float z = followed.z;
    // Rolling is tested first, so it wins over the start and jetpack cases: the height is eased
    // toward the racer instead of copied.
    if (target.IsRolling()) {
        // With camFollowVelocity at 5, a 0.1 second frame covers half the gap. The clamp makes
        // frames of 0.2 seconds or more land on the racer's height without overshooting.
        const float factor =
            std::clamp(engine().time().deltaTime() * settings().camFollowVelocity, 0.0f, 1.0f);
        y = glm::mix(rig.y, followed.y, factor);
    } else if (target.IsInStart() || target.IsJumpingWithJetpack()) {
        y = followed.y;
    } else if (target.IsInEnd()) {
        // The rig stops along the track here while the racer can move on.
        z = rig.z;
    }
    return {rig.x, y, z};
}

void CameraController::LateUpdate() {
    const CharacterController* target = _target.Get();
    Transform* rig = _cachedTransform.Get();
    if (!target || !rig || !_targetTransform) {
        return;
    }
    rig->SetPosition(FollowedPosition(*target, rig->position()));
}

}  // namespace brickfall
