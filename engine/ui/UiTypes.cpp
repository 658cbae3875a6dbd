/*
 * Ties the UI component types to their names in the type registry. Graphic and Selectable get no
 * entry of their own; types such as Text and Slider include the base's fields in their own
 * descriptions.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace brickfall {

void UiTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<Canvas>("Canvas");
    registry.AddComponent<RectTransform>("RectTransform");
    registry.AddComponent<Image>("Image");
    registry.AddComponent<RawImage>("RawImage");
    registry.AddComponent<Text>("Text");
    registry.AddComponent<Button>("Button");
    registry.AddComponent<Slider>("Slider");
}

}  // namespace brickfall
