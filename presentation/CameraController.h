#pragma once

#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "presentation/feedback/CameraFollower.h"

namespace brickfall {

class CharacterController;
class Transform;

// The camera rig: runs beside the followed racer's lane, level with it along the track.
// Its follow step runs in LateUpdate, after every racer has moved for the frame.
class CameraController : public CameraFollower {
public:
    void SetTarget(CharacterController* target);
    CharacterController* target() const;

    static void Describe(TypeBuilder<CameraController>& /*type*/) {}

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FetchSettings();
    const OtherSettingsBase& settings() const;
    // The rig's height and track position for this frame, by the target's state.
    glm::vec3 FollowedPosition(const CharacterController& target, const glm::vec3& rig) const;

    AssetRef<OtherSettingsBase> _otherSettings;
    bool _settingsFetched = false;
    Ref<CharacterController> _target;
    Ref<Transform> _targetTransform;
    Ref<Transform> _cachedTransform;
};

}  // namespace brickfall
