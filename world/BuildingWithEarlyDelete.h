#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/BuildingController.h"

namespace brickfall {

// Makes its building go as soon as the player has passed it, like a tutorial building.
class BuildingWithEarlyDelete : public Behaviour {
public:
    void SetBuilding(BuildingController* building) {
        _buildingController = Ref<BuildingController>(building);
    }

    static void Describe(TypeBuilder<BuildingWithEarlyDelete>& type) {
        type.Field("_buildingController", &BuildingWithEarlyDelete::_buildingController);
    }

protected:
    void OnEnable() override;

private:
    Ref<BuildingController> _buildingController;
};

}  // namespace brickfall
