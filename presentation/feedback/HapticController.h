#pragma once

#include "data/settings/BoundSettings.h"
#include "data/settings/FeedbackSettingsBase.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// Plays the designer's vibration patterns: each a pulse kind repeated a number of times, one
// pulse per frame. Calls are not queued: patterns started close together run side by side.
class HapticController : public Behaviour {
public:
    using HapticData = FeedbackSettingsBase::HapticData;

    void AddLightImpact();
    void AddMediumImpact();
    void AddHeavyImpact();
    void AddHaptic(const HapticData& pattern);

    static void Describe(TypeBuilder<HapticController>& /*type*/) {}

protected:
    void Start() override;

private:
    // The first pattern of that strength; none plays without one.
    void PlayFirstOf(HapticDuration strength);
    Coroutine PlayPattern(HapticData pattern);

    BoundSettings<FeedbackSettingsBase> _feedbackSettings;
};

}  // namespace brickfall
