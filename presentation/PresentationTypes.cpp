#include "presentation/PresentationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "presentation/CameraController.h"
#include "presentation/CameraResize.h"
#include "presentation/ads/AdsManager.h"

namespace brickfall {

void PresentationTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CameraController>("CameraController");
    registry.AddComponent<CameraResize>("CameraResize");
    registry.AddComponent<AdsManager>("AdsManager");
}

}  // namespace brickfall
