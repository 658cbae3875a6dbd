#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace brickfall {

// A sub-part of an environment tile; records whether an obstacle may stand on it.
class EnvironmentTilePiece : public Behaviour {
public:
    bool CanPlaceObstacle() const { return _canPlaceObstacle; }
    void DisableCanPlaceObstacle() { _canPlaceObstacle = false; }

    static void Describe(TypeBuilder<EnvironmentTilePiece>& type) {
        type.Field("_canPlaceObstacle", &EnvironmentTilePiece::_canPlaceObstacle);
    }

private:
    bool _canPlaceObstacle = true;
};

}  // namespace brickfall
