#pragma once

#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class CameraFollower;
class Transform;

// Jolts the camera rig: for a while every frame is drawn with the rig pushed by a small
// random offset in the x-y plane, scaled by the time scale, and put back after drawing.
class ScreenShaker : public Behaviour {
public:
    static constexpr const char* kMissingCameraMessage = "This should not happen!";

    // With the settings' shakeIntensity and shakeDuration.
    void Shake(bool fadeOut);
    // Ignored while a shake runs: a shake is never restarted or stacked.
    void Shake(float intensity, float duration, bool fadeOut);
    bool isShaking() const;

    static void Describe(TypeBuilder<ScreenShaker>& /*type*/) {}

protected:
    void Awake() override;

private:
    Coroutine ShakeSequence(float intensity, float duration, bool fadeOut);
    // A random point inside the unit disc of the x-y plane.
    glm::vec3 RandomOffsetInDisc();
    static void PutBack(Transform& rig, const glm::vec3& rest, const glm::vec3& offset);

    Ref<Transform> m_Transform;
    Ref<CameraFollower> m_Camera;
    AssetRef<OtherSettingsBase> _otherSettings;
    CoroutineHandle _shake;
};

}  // namespace brickfall
