/*
 * Marks the linked building as a tutorial one each time this component is enabled.
 */
#include "world/BuildingWithEarlyDelete.h"

namespace brickfall {

void BuildingWithEarlyDelete::OnEnable() {
    if (BuildingController* building = _buildingController.Get()) {
        building->MarkAsTutorialBuilding();
    }
}

}  // namespace brickfall
