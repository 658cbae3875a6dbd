#pragma once

#include "data/settings/BoundSettings.h"
#include "data/settings/OtherSettingsBase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// The game's slow motion: sets the global time scale and the physics step together, so
// physics keeps its rate per second of real time, and eases back to full speed in real time.
class TimeManager : public Behaviour {
public:
    static constexpr float kBasePhysicsStep = 0.02f;

    void StartSlowDown();
    // Returns to full speed over slowdownFadeOutLength seconds of real time.
    void StopSlowDown();
    void StartTutorialSlowDown();
    void StopTutorialSlowDown();
    void DoSlowDown(float factor);
    bool IsSlowDownActive() const;
    bool IsTutorialSlowDownActive() const;
    bool isFadingOut() const { return _fadeOut; }

    static void Describe(TypeBuilder<TimeManager>& /*type*/) {}

protected:
    void Awake() override;
    void Update() override;

private:
    const OtherSettingsBase& settings() const;
    // Slow motion is heard too: the effects go muffled and lower while it lasts.
    void MuffleEffects(bool muffled);
    void SetFullSpeed();

    BoundSettings<OtherSettingsBase> _otherSettings;
    bool _fadeOut = false;
};

}  // namespace brickfall
