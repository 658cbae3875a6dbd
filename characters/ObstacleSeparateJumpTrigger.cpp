/*
 * Links a trigger object to the building whose jump it starts, resolved in Awake and looked up
 * through JumpBuildingOf.
 */
#include "characters/ObstacleSeparateJumpTrigger.h"

#include "engine/core/Transform.h"
#include "world/BuildingController.h"

namespace brickfall {

void ObstacleSeparateJumpTrigger::Awake() {
    if (_myBuilding) {
        return;
    }
    // A trigger without a parent has no siblings to search, so its building stays unset and
    // callers of JumpBuildingOf must expect null.
    if (Transform* parent = transform().parent()) {
        _myBuilding = Ref<BuildingController>(
            parent->gameObject().GetComponentInChildren<BuildingController>());
    }
}

BuildingController* ObstacleSeparateJumpTrigger::GetBuildingController() const {
    return _myBuilding.Get();
}

BuildingController* ObstacleSeparateJumpTrigger::JumpBuildingOf(GameObject& trigger) {
    if (auto* own = trigger.GetComponent<BuildingController>()) {
        return own;
    }
    auto* separate = trigger.GetComponent<ObstacleSeparateJumpTrigger>();
    return separate ? separate->GetBuildingController() : nullptr;
}

}  // namespace brickfall
