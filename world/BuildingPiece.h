#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace brickfall {

class BuildingController;
class GameObject;
class Rigidbody;

// One piece of a building: which faces the joint tool probes across, how strong the joints
// it owns are, and its own removal once it has fallen off the world or its slowing once it
// was sent flying far faster than any hit sends a piece.
class BuildingPiece : public Behaviour {
public:
    static constexpr float kFallOutHeight = -100.0f;
    // No single hit sends a piece near this fast, but the unlock push may pick one piece many
    // times (a boulder's 30 N s six times over sends a 1 kg piece off at 180 m/s), and such a
    // piece would fly out of the world, so it is slowed to this.
    static constexpr float kRunawaySpeed = 150.0f;

    bool up = true;
    bool down = false;
    bool left = true;
    bool right = true;
    bool forward = true;
    bool back = true;
    float breakingForceFactor = 1.0f;

    BuildingController* buildingController() const;

    // Touches the building, then pushes this piece away from `other` by `forceFactor`.
    void Hit(GameObject& other, float forceFactor);
    // Authoring: a child "Anchor" at the piece's centre, where joint probes will start.
    GameObject& CreateAnchor();

    static void Describe(TypeBuilder<BuildingPiece>& type) {
        type.Field("up", &BuildingPiece::up)
            .Field("down", &BuildingPiece::down)
            .Field("left", &BuildingPiece::left)
            .Field("right", &BuildingPiece::right)
            .Field("forward", &BuildingPiece::forward)
            .Field("back", &BuildingPiece::back)
            .Field("breakingForceFactor", &BuildingPiece::breakingForceFactor);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void SlowIfRunaway();

    Ref<BuildingController> _buildingController;
    Ref<Rigidbody> _rigidbody;
};

}  // namespace brickfall
