#pragma once

#include <vector>

#include "framework/save/ObjectData.h"

namespace brickfall {

// The content of a saved-state file or a level file: one record per entity, in file order.
struct SceneData {
    std::vector<ObjectData> objects;
};

}  // namespace brickfall
