#include "presentation/PresentationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "presentation/CameraController.h"
#include "presentation/CameraResize.h"

namespace brickfall {

void PresentationTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<CameraController>("CameraController");
    registry.AddComponent<CameraResize>("CameraResize");
}

}  // namespace brickfall
