#include "presentation/feedback/FeedbackTypes.h"

#include "characters/CharacterEffects.h"
#include "characters/CharacterRenderer.h"
#include "characters/OnFireMeter.h"
#include "engine/assets/TypeRegistry.h"
#include "game/race/CountDownManager.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"
#include "game/race/TimeManager.h"
#include "presentation/CameraController.h"
#include "presentation/feedback/HapticController.h"
#include "presentation/feedback/ScreenShaker.h"

namespace brickfall {

void FeedbackTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CharacterRenderer>("CharacterRenderer");
    registry.AddComponent<OnFireMeter>("OnFireMeter");
    registry.AddComponent<CharacterEffects>("CharacterEffects");
    registry.AddComponent<TimeManager>("TimeManager");
    registry.AddComponent<CountDownManager>("CountDownManager");
    registry.AddComponent<RaceInfoProvider>("RaceInfoProvider");
    registry.AddComponent<RaceEndHandler>("RaceEndHandler");
    registry.AddComponent<HapticController>("HapticController");
    registry.AddComponent<ScreenShaker>("ScreenShaker");
    registry.AddComponent<CameraController>("CameraController");
}

}  // namespace brickfall
