#pragma once

#include <string>
#include <vector>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "world/BuildingController.h"
#include "world/BuildingPiece.h"

namespace brickfall::testing {

class TouchingHitter : public Behaviour, public CollisionListener {
public:
    void OnTriggerEnter(Collider& other) override {
        BuildingController* building = BuildingController::FindFromStruck(other.gameObject());
        if (const auto* separate = other.GetComponent<ObstacleSeparateJumpTrigger>()) {
            building = separate->GetBuildingController();
        }
        if (building) {
            building->TouchBy(gameObject());
        }
    }
};

// A wall of unit box pieces (columns along x, rows up y) with a joint from each piece to
// the one below it, standing on a ground slab.
class BuildingFixture : public PhysicsFixture {
protected:
    static constexpr float kBreakForce = 50.0f;

    BuildingController& Wall(int columns, int rows, const glm::vec3& at = {0, 0, 10}) {
        LifecycleBatch batch(engine.lifecycle());
        GameObject& root = engine.CreateGameObject("Building");
        root.transform().SetPosition(at);
        auto* building = root.AddComponent<BuildingController>();
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) {
                const glm::vec3 offset{column - (columns - 1) * 0.5f, row + 0.5f, 0.0f};
                GameObject& piece =
                    Box("Piece_" + std::to_string(column) + "_" + std::to_string(row), at + offset,
                        {1, 1, 1}, Kind::Dynamic);
                piece.transform().SetParent(&root.transform());
                piece.AddComponent<BuildingPiece>();
                if (row > 0) {
                    auto* joint = piece.AddComponent<FixedJoint>();
                    joint->SetConnectedBody(pieces.back()->GetComponent<Rigidbody>());
                    joint->SetBreakForce(kBreakForce);
                    joint->SetBreakTorque(kBreakForce);
                }
                pieces.push_back(&piece);
            }
        }
        return *building;
    }

    // The volume in front of a building that racers enter just before they reach it.
    static void JumpTrigger(BuildingController& building) {
        auto* trigger = building.gameObject().AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetCenter({0, 2, -1.5f});
        trigger->SetSize({4, 4, 1});
    }

    // The building's jump trigger: on its root, or a separate one under `instance` that
    // stands for it (a spinning building's, which must not turn with it).
    static const Collider* JumpTriggerOf(const GameObject& instance,
                                         const BuildingController& building) {
        if (const Collider* own = TriggerOn(building.gameObject())) {
            return own;
        }
        for (const auto* separate :
             instance.GetComponentsInChildren<ObstacleSeparateJumpTrigger>()) {
            if (separate->GetBuildingController() == &building) {
                return TriggerOn(separate->gameObject());
            }
        }
        return nullptr;
    }
    static const Collider* TriggerOn(const GameObject& object) {
        for (const Collider* collider : object.GetComponents<Collider>()) {
            if (collider->isTrigger()) {
                return collider;
            }
        }
        return nullptr;
    }

    // Touches whatever building's jump trigger the ball enters, as a racer would.
    GameObject& ThrownBall(const glm::vec3& from, const glm::vec3& velocity) {
        GameObject& ball = Ball("ball", from, 0.5f);
        ball.GetComponent<Rigidbody>()->SetMass(50.0f);
        ball.GetComponent<Rigidbody>()->SetVelocity(velocity);
        ball.AddComponent<TouchingHitter>();
        return ball;
    }

    bool AllKinematic() const {
        for (GameObject* piece : pieces) {
            if (!piece->GetComponent<Rigidbody>()->isKinematic()) {
                return false;
            }
        }
        return true;
    }

    // Joints holding their bodies together: a broken one stays on its piece until mended.
    int LiveJoints() const {
        int live = 0;
        for (const FixedJoint* joint : engine.FindObjectsOfType<FixedJoint>()) {
            live += joint->isBroken() ? 0 : 1;
        }
        return live;
    }

    std::vector<GameObject*> pieces;
};

}  // namespace brickfall::testing
