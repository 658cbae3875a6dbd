/*
 * Looks after a single piece each frame and answers hits on it. Awake looks up the building above
 * it and its own body, and both are checked at use, so a piece lacking either still works. Update
 * removes a piece that has fallen too low or else caps its speed, while Hit goes through the
 * building before it pushes the body.
 */
#include "world/BuildingPiece.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PooledInstance.h"
#include "world/BuildingAnchor.h"
#include "world/BuildingController.h"

namespace brickfall {

namespace {
constexpr float kShortestDirection = 0.00001f;
}

void BuildingPiece::Awake() {
    _buildingController = Ref<BuildingController>(GetComponentInParent<BuildingController>());
    _rigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
}

BuildingController* BuildingPiece::buildingController() const {
    return _buildingController.Get();
}

void BuildingPiece::Update() {
    if (transform().position().y < kFallOutHeight) {
        PooledInstance::RemoveFromPlay(gameObject());
        return;
    }
    SlowIfRunaway();
}

void BuildingPiece::SlowIfRunaway() {
    Rigidbody* body = _rigidbody.Get();
    if (!body) {
        return;
    }
    const glm::vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    if (speed > kRunawaySpeed) {
        // Scaling the whole vector keeps the direction: at 300 the factor is 0.5, which leaves
        // 150.
        body->SetVelocity(velocity * (kRunawaySpeed / speed));
    }
}

void BuildingPiece::Hit(GameObject& other, float forceFactor) {
    if (BuildingController* building = _buildingController.Get()) {
        // Comes before the push, because the pieces of an untouched building are still frozen.
        building->Touch();
    }
    Rigidbody* body = _rigidbody.Get();
    if (!body) {
        return;
    }
    glm::vec3 away = transform().position() - other.transform().position();
    // A hit from above pushes sideways, never into the ground.
    away.y = std::max(away.y, 0.0f);
    const float length = glm::length(away);
    // Straight above, an offset of (0, -2, 0) is flattened to zero; dividing by that length would
    // give NaN, so such a hit pushes nothing.
    const glm::vec3 direction = length < kShortestDirection ? glm::vec3(0.0f) : away / length;
    body->AddForce(direction * forceFactor, ForceMode::Impulse);
}

GameObject& BuildingPiece::CreateAnchor() {
    GameObject& anchor = engine().CreateGameObject("Anchor");
    anchor.transform().SetParent(&transform(), false);
    anchor.AddComponent<BuildingAnchor>();
    return anchor;
}

}  // namespace brickfall
