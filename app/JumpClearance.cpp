/*
 * Tells where a leaping character would first touch a building's pieces, by stepping along its
 * path. FirstTouch follows the flight from the take-off, then the roll from the landing to past
 * the given z. In flight both the roll sphere and the jump capsule are tested, on the ground only
 * the sphere. PiecesOf supplies the world boxes to test against, and every test comes down to a
 * sphere against such a box.
 */
#include "app/JumpClearance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/settings/OtherSettingsBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "world/BuildingController.h"
#include "world/BuildingPiece.h"

namespace brickfall {

namespace {
// Fine enough that no sample skips past a corner of the thinnest shape.
constexpr float kFlightStep = 0.01f;
constexpr float kRollStep = 0.02f;
// Spheres strung along the jump capsule's axis.
constexpr int kCapsuleSpheres = 13;
}  // namespace

// The half span runs from the capsule's middle to the centre of an end sphere: height 2 and radius
// 0.3 give 0.7.
JumpClearance::JumpClearance(const OtherSettingsBase& settings, float gravity)
    : _jumpForce(settings.jumpForce),
      _gravity(gravity),
      _rollRadius(settings.rollCapsuleRadius),
      _jumpRadius(settings.jumpCapsuleRadius),
      _jumpHalfSpan(settings.jumpCapsuleHeight * 0.5f - settings.jumpCapsuleRadius),
      _jumpOffsetUp(settings.jumpCapsuleOffset.y) {}

std::optional<glm::vec3> JumpClearance::FirstTouch(const std::vector<Box>& pieces, float angle,
                                                   const glm::vec3& takeOff, float pastZ) const {
    float landingZ = takeOff.z;
    if (auto touch = TouchAlongFlight(pieces, angle, takeOff, landingZ)) {
        return touch;
    }
    // Runs one radius further so that the back of the sphere clears pastZ too. A landing already
    // beyond that leaves nothing to roll.
    for (float z = landingZ; z <= pastZ + _rollRadius; z += kRollStep) {
        const glm::vec3 centre{takeOff.x, takeOff.y + _rollRadius, z};
        if (Touches(pieces, centre, _rollRadius)) {
            return centre;
        }
    }
    return std::nullopt;
}

std::optional<glm::vec3> JumpClearance::TouchAlongFlight(const std::vector<Box>& pieces,
                                                         float angle, const glm::vec3& takeOff,
                                                         float& landingZ) const {
    // The angle is measured from upright: launch.x is the speed up and launch.y the speed forward,
    // so 0 goes straight up, 45 splits evenly and 90 goes flat.
    const float radians = glm::radians(angle);
    const glm::vec2 launch = _jumpForce * glm::vec2(std::cos(radians), std::sin(radians));
    // A sphere around both shapes: only pieces within it are looked at closely.
    const float reach = std::max(_rollRadius, _jumpOffsetUp + _jumpHalfSpan + _jumpRadius);
    std::vector<Box> near;
    // Only a touch or the fall below the take-off height ends the loop, so gravity must be
    // positive.
    for (float time = 0.0f;; time += kFlightStep) {
        const float rise = launch.x * time - 0.5f * _gravity * time * time;
        const glm::vec3 root = takeOff + glm::vec3(0.0f, _rollRadius + rise, launch.y * time);
        // Landing is the first sample below the starting height: 5 m/s up against a gravity of 10
        // is back level after 1 second. It is at most one step late.
        if (time > 0.0f && rise < 0.0f) {
            landingZ = root.z;
            return std::nullopt;
        }
        near.clear();
        std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(near),
                     [&](const Box& box) { return Touches(box, root, reach); });
        if (near.empty()) {
            continue;
        }
        if (Touches(near, root, _rollRadius)) {
            return root;
        }
        // The capsule points along the velocity of the moment, tipping from up to down as gravity
        // eats the rise.
        const glm::vec3 direction =
            glm::normalize(glm::vec3(0.0f, launch.x - _gravity * time, launch.y));
        if (auto touch = TouchInCapsule(near, root, direction)) {
            return touch;
        }
    }
}

std::optional<glm::vec3> JumpClearance::TouchInCapsule(const std::vector<Box>& pieces,
                                                       const glm::vec3& root,
                                                       const glm::vec3& direction) const {
    const glm::vec3 centre = root + direction * _jumpOffsetUp;
    for (int sphere = 0; sphere < kCapsuleSpheres; ++sphere) {
        // Maps the spheres evenly from end to end: 0 gives -1, 6 gives 0 and 12 gives +1 times the
        // half span.
        const float along = (2.0f * sphere / (kCapsuleSpheres - 1) - 1.0f) * _jumpHalfSpan;
        const glm::vec3 point = centre + direction * along;
        if (Touches(pieces, point, _jumpRadius)) {
            return point;
        }
    }
    return std::nullopt;
}

bool JumpClearance::Touches(const Box& box, const glm::vec3& centre, float radius) {
    // The clamped centre is the nearest point of the box. For a centre inside the box the gap is
    // zero, which touches at any positive radius.
    const glm::vec3 gap = centre - glm::clamp(centre, box.lo, box.hi);
    // Squares are compared to spare a root, and a sphere that just grazes the box does not touch.
    return glm::dot(gap, gap) < radius * radius;
}

bool JumpClearance::Touches(const std::vector<Box>& pieces, const glm::vec3& centre, float radius) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const Box& box) { return Touches(box, centre, radius); });
}

std::vector<JumpClearance::Box> JumpClearance::PiecesOf(const GameObject& root) {
    std::vector<Box> boxes;
    for (const BuildingPiece* piece : root.GetComponentsInChildren<BuildingPiece>(true)) {
        const BoxCollider* collider = piece->GetComponent<BoxCollider>();
        if (!collider) {
            continue;
        }
        // Inside out, so the first corner sets both ends. A turned piece gets the upright box
        // around it, which is larger than the piece, so a touch may be found slightly early.
        Box box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
        const glm::vec3 half = collider->size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                 corner & 4 ? 1.0f : -1.0f};
            const glm::vec3 point =
                piece->transform().TransformPoint(collider->center() + sign * half);
            box.lo = glm::min(box.lo, point);
            box.hi = glm::max(box.hi, point);
        }
        boxes.push_back(box);
    }
    return boxes;
}

float JumpClearance::FarEndOf(const BuildingController& building) {
    // The building's own position is the least answer, and the whole answer when it has no pieces
    // with a box.
    float farEnd = building.transform().position().z;
    for (const Box& box : PiecesOf(building.gameObject())) {
        farEnd = std::max(farEnd, box.hi.z);
    }
    return farEnd;
}

}  // namespace brickfall
