#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace brickfall {

// Marks where a piece's joint probes start instead of at its centre.
class BuildingAnchor : public Component {
public:
    static void Describe(TypeBuilder<BuildingAnchor>&) {}
};

}  // namespace brickfall
