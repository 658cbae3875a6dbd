#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/BuildingController.h"

namespace brickfall {

// A jump trigger standing apart from its building: entering it counts as entering the
// building's own trigger.
class ObstacleSeparateJumpTrigger : public Behaviour {
public:
    // The building whose jump a trigger object starts: its own, or that of a separate
    // trigger on it; none for any other trigger.
    static BuildingController* JumpBuildingOf(GameObject& trigger);

    BuildingController* GetBuildingController() const;
    bool HasSwipeAutoAim() const { return _hasSwipeAutoAim; }

    static void Describe(TypeBuilder<ObstacleSeparateJumpTrigger>& type) {
        type.Field("_myBuilding", &ObstacleSeparateJumpTrigger::_myBuilding)
            .Field("_hasSwipeAutoAim", &ObstacleSeparateJumpTrigger::_hasSwipeAutoAim);
    }

protected:
    // Unless the designer named one: the building among the trigger's siblings.
    void Awake() override;

private:
    Ref<BuildingController> _myBuilding;
    bool _hasSwipeAutoAim = false;
};

}  // namespace brickfall
