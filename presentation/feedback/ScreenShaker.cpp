/*
 * Shakes the camera rig by moving it just before a frame is drawn and undoing the move afterwards.
 * Both Shake overloads end in one coroutine, whose handle tells whether a shake is running. The
 * settings overload also insists on a CameraFollower beside it, found in Awake; the other overload
 * does not check for one.
 */
#include "presentation/feedback/ScreenShaker.h"

#include <algorithm>
#include <cmath>

#include "data/player/PlayerOptions.h"
#include "data/settings/OtherSettingsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ServiceLocator.h"
#include "presentation/feedback/CameraFollower.h"

namespace brickfall {

void ScreenShaker::Awake() {
    m_Transform = Ref<Transform>(&transform());
    m_Camera = Ref<CameraFollower>(GetComponent<CameraFollower>());
    _otherSettings = SettingsOf<OtherSettingsSystem>(engine());
}

void ScreenShaker::Shake(bool fadeOut) {
    if (!m_Camera) {
        Log::Error(kMissingCameraMessage, this);
        return;
    }
    Shake(_otherSettings->shakeIntensity, _otherSettings->shakeDuration, fadeOut);
}

void ScreenShaker::Shake(float intensity, float duration, bool fadeOut) {
    if (isShaking() || !PlayerOptions::IsOn(engine(), PlayerOption::ScreenShake)) {
        return;
    }
    _shake = StartCoroutine(ShakeSequence(intensity, duration, fadeOut), "Shake");
}

bool ScreenShaker::isShaking() const {
    return engine().scheduler().IsRunning(_shake);
}

// A Value of 0.25 gives a radius of 0.5: a quarter of the points fall in the inner half of the
// radius, which holds a quarter of the area.
glm::vec3 ScreenShaker::RandomOffsetInDisc() {
    Random& random = engine().random();
    // The square root spreads the points evenly over the disc's area.
    const float radius = std::sqrt(random.Value());
    const float angle = random.Range(0.0f, 2.0f * 3.14159265f);
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

// Taking a float offset off again can leave a rounding error, so an unmoved rig gets its exact
// rest position back and does not creep over many frames.
void ScreenShaker::PutBack(Transform& rig, const glm::vec3& rest, const glm::vec3& offset) {
    const glm::vec3 drawnAt = rig.position();
    // Exactly where it was when nothing else moved it; otherwise only the offset comes off,
    // so whatever the camera's follow did this frame is kept.
    rig.SetPosition(drawnAt == rest + offset ? rest : drawnAt - offset);
}

Coroutine ScreenShaker::ShakeSequence(float intensity, float duration, bool fadeOut) {
    float elapsed = 0.0f;
    float current = intensity;
    // A duration of zero or less never enters the loop, so the division by duration below is never
    // by zero.
    while (elapsed < duration) {
        Transform* rig = m_Transform.Get();
        if (!rig) {
            co_return;
        }
        const glm::vec3 rest = rig->position();
        const glm::vec3 offset = RandomOffsetInDisc() * current * engine().time().timeScale();
        rig->SetPosition(rest + offset);
        co_await WaitForEndOfFrame();
        // Fetched again because the rig may have gone while the coroutine was waiting.
        if ((rig = m_Transform.Get())) {
            PutBack(*rig, rest, offset);
        }
        co_await NextFrame();
        if (fadeOut) {
            // The fade compounds, and uses the elapsed time before this frame is added. With
            // intensity 1, duration 1 and steps of 0.25, the four frames are drawn at 1, 1, 0.75
            // and 0.375.
            current *= 1.0f - std::min(elapsed / duration, 1.0f);
        }
        elapsed += engine().time().deltaTime();
    }
}

}  // namespace brickfall
