#pragma once

#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/assets/EnumNames.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class BuildingController;

// Turns its building at a constant rate, each physics step, until the building is touched.
class SpinningObstacleTransfomUpdater : public Behaviour {
public:
    enum class MovementType { WORLD = 0, LOCAL = 1 };

    static void Describe(TypeBuilder<SpinningObstacleTransfomUpdater>& type);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    glm::vec3 _direction{0.0f, 1.0f, 0.0f};
    // Degrees per second.
    float _speed = 0.0f;
    MovementType _movementType = MovementType::WORLD;
    Ref<BuildingController> _myBuilding;
};

template <>
struct EnumNames<SpinningObstacleTransfomUpdater::MovementType> {
    using MovementType = SpinningObstacleTransfomUpdater::MovementType;
    static constexpr std::pair<MovementType, std::string_view> entries[] = {
        {MovementType::WORLD, "WORLD"}, {MovementType::LOCAL, "LOCAL"}};
};

// After the member names, so the field reads them.
inline void SpinningObstacleTransfomUpdater::Describe(
    TypeBuilder<SpinningObstacleTransfomUpdater>& type) {
    type.Field("_direction", &SpinningObstacleTransfomUpdater::_direction)
        .Field("_speed", &SpinningObstacleTransfomUpdater::_speed)
        .Field("_movementType", &SpinningObstacleTransfomUpdater::_movementType);
}

}  // namespace brickfall
