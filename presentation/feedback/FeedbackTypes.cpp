/*
 * Hands the type registry the three feedback components, HapticController, ScreenShaker and
 * RacerSounds, each under the string name it is registered by.
 */
#include "presentation/feedback/FeedbackTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/RacerSounds.h"
#include "presentation/feedback/ScreenShaker.h"

namespace brickfall {

void FeedbackTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<HapticController>("HapticController");
    registry.AddComponent<ScreenShaker>("ScreenShaker");
    registry.AddComponent<RacerSounds>("RacerSounds");
}

}  // namespace brickfall
