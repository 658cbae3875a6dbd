/*
 * Inspects a laid level by geometry alone, with downward rays for the ground and world-space boxes
 * for the bricks and triggers. The constructor gathers the track's x and the z ranges of the hole
 * tiles, which the checks then read. Problems runs the ground, building and finish checks in turn,
 * each adding its lines to one shared list. Lines are numbered from 0 to linesCount inclusive, and
 * a building belongs to the line nearest its root.
 */
#include "app/TrackInspection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/ObstacleSeparateJumpTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/RacingLines.h"
#include "world/BuildingController.h"

namespace brickfall {
namespace {

// How finely the ground is sampled along each line, in metres.
constexpr float kGroundStep = 0.5f;
// A rolling racer's centre above the ground: a jump trigger must reach it.
constexpr float kRacerCentre = 0.5f;
// Rays run from y 100 down to y -300; ground outside that range counts as missing.
constexpr float kRayTop = 100.0f;
constexpr float kRayLength = 400.0f;
// Bricks that merely touch are no overlap.
constexpr float kTouching = 1e-3f;

// The tag counts on the node itself or on any ancestor up to the root.
bool UnderStar(const Transform& at) {
    for (const Transform* step = &at; step; step = step->parent()) {
        if (step->gameObject().CompareTag("Cheering")) {
            return true;
        }
    }
    return false;
}

const BoxCollider* TriggerOn(const GameObject& object) {
    for (const BoxCollider* box : object.GetComponents<BoxCollider>()) {
        if (box->isTrigger()) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace

// The building's own box wins. Otherwise the search covers everything under the building's parent,
// so a building at the scene's root can't have a separate trigger.
const BoxCollider* TrackInspection::JumpTriggerOf(const BuildingController& building) {
    if (const BoxCollider* own = TriggerOn(building.gameObject())) {
        return own;
    }
    const Transform* holder = building.transform().parent();
    if (!holder) {
        return nullptr;
    }
    for (const auto* separate :
         holder->gameObject().GetComponentsInChildren<ObstacleSeparateJumpTrigger>(true)) {
        if (separate->GetBuildingController() == &building) {
            // The first component that names this building decides, even if its object holds no
            // trigger box and the result is null.
            return TriggerOn(separate->gameObject());
        }
    }
    return nullptr;
}

// Grows the box around the collider's eight corners in world space, so a rotated collider gets the
// axis-aligned box that encloses it. The bits of the corner number pick the signs: 5 is binary
// 101, which gives +x, -y, +z. A fresh box has lo above hi, so the first point sets both.
void TrackInspection::Box::Add(const BoxCollider& collider) {
    const Transform& at = collider.transform();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 point = at.TransformPoint(collider.center() + sign * collider.size());
        lo = glm::min(lo, point);
        hi = glm::max(hi, point);
    }
}

bool TrackInspection::Box::Overlaps(const Box& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (lo[axis] >= other.hi[axis] - kTouching || other.lo[axis] >= hi[axis] - kTouching) {
            return false;
        }
    }
    return true;
}

bool TrackInspection::Box::SpansX(float x) const {
    return lo.x < x && x < hi.x;
}

// The pieces are read here only, so the level must be laid before the inspection is made, and a
// level laid anew needs a new one.
TrackInspection::TrackInspection(Engine& engine, const LevelController& level, float laneWidth)
    : _engine(engine),
      _level(level),
      _laneWidth(laneWidth),
      _groundMask(1u << engine.layers().NameToLayer("Ground")) {
    for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
        if (!piece) {
            continue;
        }
        _trackX = piece->transform().position().x;
        for (const Ref<EnvironmentTile>& tile : piece->myEnvironmentTiles()) {
            bool hole = false;
            tile->gameObject().ForEachInHierarchy(
                [&](const GameObject& object) { hole = hole || object.CompareTag("Hole"); });
            if (hole) {
                // A tag anywhere in the tile excuses its whole length, from its origin's z to its
                // exit's z, on every line.
                _holeTiles.emplace_back(tile->transform().position().z, tile->GetGlobalExit().z);
            }
        }
    }
}

std::vector<std::string> TrackInspection::Problems() {
    // Starting empty keeps a second call from repeating the first call's problems.
    _problems.clear();
    CheckGroundUnderLines();
    CheckBuildings();
    CheckFinish();
    return _problems;
}

std::string TrackInspection::At(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "z %.1f", z);
    return text;
}

std::string TrackInspection::Where(const BuildingController& building) const {
    const Chunk* chunk = building.GetComponentInParent<Chunk>();
    const glm::vec3 root = building.transform().position();
    return "building " + (chunk ? chunk->name() + "/" : std::string()) + building.name() +
           " on line " + std::to_string(NearestLine(root.x)) + " at " + At(root.z);
}

float TrackInspection::LineX(int line) const {
    return _trackX + RacingLines::LateralOffset(line, _laneWidth);
}

// On a tie the lower line wins, as only a strictly closer one replaces it.
int TrackInspection::NearestLine(float x) const {
    int nearest = 0;
    for (int line = 1; line <= _level.linesCount(); ++line) {
        if (std::abs(LineX(line) - x) < std::abs(LineX(nearest) - x)) {
            nearest = line;
        }
    }
    return nearest;
}

// On a miss the height is left as it was, so the result must be checked before the height is used.
bool TrackInspection::GroundAt(float x, float z, float& height) const {
    const auto hit = PhysicsWorld::Of(_engine).Raycast({x, kRayTop, z}, {0.0f, -1.0f, 0.0f},
                                                       kRayLength, _groundMask);
    if (hit) {
        height = hit->point.y;
    }
    return hit.has_value();
}

bool TrackInspection::InsideHoleTile(float z) const {
    return std::any_of(_holeTiles.begin(), _holeTiles.end(),
                       [z](const auto& tile) { return tile.first <= z && z <= tile.second; });
}

void TrackInspection::CheckGroundUnderLines() {
    const auto& pieces = _level.allSpawnedLevelPieces();
    if (pieces.empty() || !pieces.front() || !pieces.back()) {
        _problems.push_back("no track laid");
        return;
    }
    const float from = pieces.front()->transform().position().z;
    const float to = pieces.back()->GetExitPos().z;
    for (int line = 0; line <= _level.linesCount(); ++line) {
        float height = 0.0f;
        // Samples lie strictly between the ends of the track: from 0 to 2 they are 0.5, 1.0 and
        // 1.5. A gap narrower than the step can fall between two of them.
        for (float z = from + kGroundStep; z < to; z += kGroundStep) {
            if (!GroundAt(LineX(line), z, height) && !InsideHoleTile(z)) {
                _problems.push_back("no ground under line " + std::to_string(line) + " at " +
                                    At(z));
                // One gap per line is enough; going on would report the same gap at every half
                // metre.
                break;
            }
        }
    }
}

void TrackInspection::CheckBuildings() {
    std::vector<std::pair<const BuildingController*, Box>> placed;
    for (const BuildingController* building :
         _level.GetComponentsInChildren<BuildingController>(true)) {
        Box bounds;
        for (const BoxCollider* brick : building->GetComponentsInChildren<BoxCollider>(true)) {
            // Triggers and anything under a "Cheering" object don't count towards the building's
            // extent. If no brick is left the box stays empty, which overlaps nothing and spans no
            // line.
            if (!brick->isTrigger() && !UnderStar(brick->transform())) {
                bounds.Add(*brick);
            }
        }
        // Each building is compared only with those before it and joins the list afterwards, so a
        // pair is reported once and none is compared with itself.
        for (const auto& [other, otherBounds] : placed) {
            if (bounds.Overlaps(otherBounds)) {
                _problems.push_back(Where(*building) + " overlaps " + Where(*other));
            }
        }
        CheckBuilding(*building, bounds);
        placed.emplace_back(building, bounds);
    }
}

void TrackInspection::CheckBuilding(const BuildingController& building, const Box& bounds) {
    const glm::vec3 root = building.transform().position();
    const std::string where = Where(building);
    float height = 0.0f;
    // The root may sit up to half a metre above or below the ground found at its own x and z.
    if (!GroundAt(root.x, root.z, height) || std::abs(height - root.y) > kRacerCentre) {
        _problems.push_back(where + " stands on no ground");
    }
    const int line = NearestLine(root.x);
    for (int other = 0; other <= _level.linesCount(); ++other) {
        if (other != line && bounds.SpansX(LineX(other))) {
            _problems.push_back(where + " reaches line " + std::to_string(other));
        }
    }
    CheckJumpTrigger(building, LineX(line));
}

void TrackInspection::CheckJumpTrigger(const BuildingController& building, float lineX) {
    const std::string where = Where(building);
    const BoxCollider* trigger = JumpTriggerOf(building);
    if (!trigger) {
        _problems.push_back(where + " has no jump trigger");
        return;
    }
    Box bounds;
    bounds.Add(*trigger);
    // The ground is sampled under the middle of the trigger's length, on the building's line
    // rather than at the trigger's own x.
    const float z = (bounds.lo.z + bounds.hi.z) * 0.5f;
    float ground = 0.0f;
    const bool grounded = GroundAt(lineX, z, ground);
    const float racer = ground + kRacerCentre;
    // With ground at 0 the racer's centre is at 0.5: a trigger from y 0.2 to 1.5 catches it, one
    // starting at 0.8 doesn't. The height means nothing without ground, so that is tested first.
    if (!grounded || !bounds.SpansX(lineX) || racer < bounds.lo.y || racer > bounds.hi.y) {
        _problems.push_back(where + " has its jump trigger out of a rolling racer's way");
    }
    for (int other = 0; other <= _level.linesCount(); ++other) {
        // Exact comparison works here because lineX came from the same LineX call for the
        // building's line.
        if (LineX(other) != lineX && bounds.SpansX(LineX(other))) {
            _problems.push_back(where + " has its jump trigger across line " +
                                std::to_string(other));
        }
    }
}

void TrackInspection::CheckFinish() {
    const Chunk* finish = _level.GetFinishLine();
    const GameObject* line = nullptr;
    if (finish) {
        finish->gameObject().ForEachInHierarchy([&](const GameObject& object) {
            // Keeps the first tagged object while the walk goes on through the rest.
            line = line ? line : (object.CompareTag("FinishLine") ? &object : nullptr);
        });
    }
    // A missing finish chunk, tag or trigger box all end in the same problem below.
    const BoxCollider* trigger = line ? TriggerOn(*line) : nullptr;
    if (!trigger) {
        _problems.push_back("no finish line");
        return;
    }
    Box bounds;
    bounds.Add(*trigger);
    const float z = (bounds.lo.z + bounds.hi.z) * 0.5f;
    // Each lane is tested by itself, so a finish that is too narrow names every lane it misses.
    for (int lane = 0; lane <= _level.linesCount(); ++lane) {
        float ground = 0.0f;
        if (!bounds.SpansX(LineX(lane)) || !GroundAt(LineX(lane), z, ground)) {
            _problems.push_back("the finish at " + At(z) + " can't be reached on line " +
                                std::to_string(lane));
        }
    }
}

}  // namespace brickfall
