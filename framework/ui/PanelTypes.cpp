/*
 * Enters the UI components in the type registry. Each string is the name that data refers to the
 * type by, so changing one breaks data written with the old name.
 */
#include "framework/ui/PanelTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/ui/DialogPanel.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UISystem.h"

namespace brickfall {

void PanelTypes::Register(TypeRegistry& registry) {
    registry.AddComponent<UISystem>("UISystem");
    registry.AddComponent<UIRoot>("UIRoot");
    registry.AddComponent<UIPanel>("UIPanel");
    registry.AddComponent<DialogPanel>("DialogPanel");
}

}  // namespace brickfall
