#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace brickfall {

class BuildingController;
class GameObject;
class OtherSettingsBase;

// A racer's leap over a building, as the character makes it: launched at `jumpForce` along
// its tilt, flying under gravity with its jump capsule turned along the flight, landing back
// at take-off height and rolling straight on. The rolling ball is kept around the flight
// too, since the collider only takes the jump shape once it is clear of everything.
class JumpClearance {
public:
    struct Box {
        glm::vec3 lo;
        glm::vec3 hi;
    };

    JumpClearance(const OtherSettingsBase& settings, float gravity);

    // Where the racer first touches a piece when it leaps at `angle` degrees from the ground
    // point `takeOff`, following it until it is past `pastZ`; none when it touches nothing.
    std::optional<glm::vec3> FirstTouch(const std::vector<Box>& pieces, float angle,
                                        const glm::vec3& takeOff, float pastZ) const;

    // The world boxes of every piece collider under `root`.
    static std::vector<Box> PiecesOf(const GameObject& root);
    // The farthest z of the building's own pieces.
    static float FarEndOf(const BuildingController& building);

private:
    std::optional<glm::vec3> TouchAlongFlight(const std::vector<Box>& pieces, float angle,
                                              const glm::vec3& takeOff, float& landingZ) const;
    std::optional<glm::vec3> TouchInCapsule(const std::vector<Box>& pieces, const glm::vec3& root,
                                            const glm::vec3& direction) const;
    static bool Touches(const Box& box, const glm::vec3& centre, float radius);
    static bool Touches(const std::vector<Box>& pieces, const glm::vec3& centre, float radius);

    float _jumpForce;
    float _gravity;
    float _rollRadius;
    float _jumpRadius;
    float _jumpHalfSpan;
    float _jumpOffsetUp;
};

}  // namespace brickfall
