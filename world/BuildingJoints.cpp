/*
 * Joins the pieces of a building by casting rays out of each one and adding a breakable fixed
 * joint to the first other piece a ray meets. BuildJoints walks the child pieces, JoinNeighbours
 * pairs every start point with every probe, and JoinAlong decides for one ray whether a joint is
 * made. Joints made for earlier pieces matter to later ones, because a piece does not join back to
 * a neighbour that already holds a joint to it. BuildJoints adds to the joints already there;
 * clearing them is a separate call to CleanJoints.
 */
#include "world/BuildingJoints.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/BuildingAnchor.h"
#include "world/BuildingPiece.h"

namespace brickfall {

namespace {
// Probes reach a little past the face so a neighbour flush against it is found.
constexpr float kProbeReach = 1.1f;
}  // namespace

void BuildingJoints::BuildJoints() {
    // Comes before the first piece, since the rays in JoinAlong are answered by this physics
    // world.
    PhysicsWorld::Of(engine()).Flush();
    for (BuildingPiece* piece : GetComponentsInChildren<BuildingPiece>(true)) {
        // JoinNeighbours uses the collider unchecked, so a piece without one on its own object
        // must be left out here.
        if (piece->GetComponent<Collider>()) {
            JoinNeighbours(*piece);
        }
    }
}

void BuildingJoints::CleanJoints() {
    // Joints are found by type alone, so one placed by hand goes as well.
    for (FixedJoint* joint : GetComponentsInChildren<FixedJoint>(true)) {
        engine().DestroyImmediate(*joint);
    }
}

void BuildingJoints::JoinNeighbours(BuildingPiece& piece) {
    Rigidbody* body = piece.GetComponent<Collider>()->attachedRigidbody();
    if (!body) {
        return;
    }
    // One limit serves for both force and torque: 200 with a factor of 1.5 breaks at 300.
    const float force = breakingForce * piece.breakingForceFactor;
    const std::vector<glm::vec3> starts = ProbeStarts(piece);
    for (const Probe& probe : ProbesOf(piece, *body)) {
        for (const glm::vec3& start : starts) {
            JoinAlong(*body, start, probe, force);
        }
    }
}

std::vector<BuildingJoints::Probe> BuildingJoints::ProbesOf(const BuildingPiece& piece,
                                                            Rigidbody& body) const {
    btVector3 lowest;
    btVector3 highest;
    body.native()->getAabb(lowest, highest);
    // The box is aligned to the world's axes and spans the whole body. One 2 units wide has a half
    // extent of 1, so its right probe is 1.1 long and, started at the centre, ends 0.1 past the
    // face.
    const btVector3 halfExtents = (highest - lowest) * 0.5f;
    const Transform& axes = piece.transform();
    const float alongUp = kProbeReach * halfExtents.y();
    const float alongRight = kProbeReach * halfExtents.x();
    const float alongForward = kProbeReach * halfExtents.z();
    std::vector<Probe> probes;
    const auto probeIf = [&](bool flag, const glm::vec3& direction, float distance) {
        if (flag) {
            probes.push_back({direction, distance});
        }
    };
    probeIf(piece.up, axes.up(), alongUp);
    probeIf(piece.down, -axes.up(), alongUp);
    probeIf(piece.right, axes.right(), alongRight);
    probeIf(piece.left, -axes.right(), alongRight);
    probeIf(piece.forward, axes.forward(), alongForward);
    probeIf(piece.back, -axes.forward(), alongForward);
    return probes;
}

std::vector<glm::vec3> BuildingJoints::ProbeStarts(const BuildingPiece& piece) const {
    // The raise is along the world's y, however the piece is turned.
    const glm::vec3 raise{0.0f, yOffset, 0.0f};
    std::vector<glm::vec3> starts;
    for (const BuildingAnchor* anchor : piece.GetComponentsInChildren<BuildingAnchor>(true)) {
        starts.push_back(anchor->transform().position() + raise);
    }
    // Anchors replace the piece's own position rather than add to it; without any, that position
    // is the single start.
    if (starts.empty()) {
        starts.push_back(piece.transform().position() + raise);
    }
    return starts;
}

void BuildingJoints::JoinAlong(Rigidbody& body, const glm::vec3& start, const Probe& probe,
                               float force) {
    // Every hit, nearest first, so the ray leaving this piece's own collider is skipped.
    for (const RaycastHit& hit :
         PhysicsWorld::Of(engine()).RaycastAll(start, probe.direction, probe.distance)) {
        const Collider* collider = hit.collider.Get();
        Rigidbody* neighbour = collider ? collider->attachedRigidbody() : nullptr;
        if (neighbour == &body) {
            continue;
        }
        // The first foreign hit ends the ray whatever it is, so a piece hidden behind the ground
        // or another object is not joined through it.
        if (!neighbour || !collider->GetComponent<BuildingPiece>() ||
            AlreadyJoined(*neighbour, body)) {
            return;
        }
        // The joint lives on the probing piece, so that piece's breakingForceFactor sets its
        // strength.
        auto* joint = body.gameObject().AddComponent<FixedJoint>();
        joint->SetConnectedBody(neighbour);
        joint->SetBreakForce(force);
        joint->SetBreakTorque(force);
        joint->SetEnableCollision(false);
        return;
    }
}

// Looks only for a joint running from the neighbour back to this body, the one left when the
// neighbour was visited earlier.
bool BuildingJoints::AlreadyJoined(const Rigidbody& neighbour, const Rigidbody& body) {
    for (const FixedJoint* joint : neighbour.GetComponents<FixedJoint>()) {
        if (joint->connectedBody() == &body) {
            return true;
        }
    }
    return false;
}

}  // namespace brickfall
