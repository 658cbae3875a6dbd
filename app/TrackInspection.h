#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class BoxCollider;
class BuildingController;
class Engine;
class LevelController;

// Checks a laid level without racing it: ground under every racing line (gaps only inside
// hole tiles), every building standing on ground, no two buildings overlapping, every
// building and its jump trigger in its own lane, every jump trigger in a rolling racer's
// way, and a finish line across every lane with ground under it. Each problem is one line
// naming where it is.
class TrackInspection {
public:
    TrackInspection(Engine& engine, const LevelController& level, float laneWidth);

    std::vector<std::string> Problems();

    // The building's own trigger, else the separate one beside it that names it.
    static const BoxCollider* JumpTriggerOf(const BuildingController& building);

private:
    struct Box {
        glm::vec3 lo{1e9f};
        glm::vec3 hi{-1e9f};
        void Add(const BoxCollider& collider);
        bool Overlaps(const Box& other) const;
        bool SpansX(float x) const;
    };

    void CheckGroundUnderLines();
    void CheckBuildings();
    void CheckBuilding(const BuildingController& building, const Box& bounds);
    void CheckJumpTrigger(const BuildingController& building, float lineX);
    void CheckFinish();
    bool InsideHoleTile(float z) const;
    // The ground's height under (x, z), if there is ground.
    bool GroundAt(float x, float z, float& height) const;
    float LineX(int line) const;
    int NearestLine(float x) const;
    static std::string At(float z);
    // "building <chunk>/<building> on line L at z Z".
    std::string Where(const BuildingController& building) const;

    Engine& _engine;
    const LevelController& _level;
    float _laneWidth;
    // The track's x: every piece keeps the x of the first.
    float _trackX = 0.0f;
    std::uint32_t _groundMask;
    std::vector<std::pair<float, float>> _holeTiles;
    std::vector<std::string> _problems;
};

}  // namespace brickfall
