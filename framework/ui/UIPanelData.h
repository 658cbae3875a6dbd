#pragma once

#include "engine/core/Ref.h"

namespace brickfall {

class UIPanel;

// One entry of the panel manager's stack of open panels.
struct UIPanelData {
    Ref<UIPanel> panel;
};

}  // namespace brickfall
