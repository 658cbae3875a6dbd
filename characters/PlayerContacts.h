#pragma once

namespace brickfall {

class GameObject;
class OldPlayerController;
struct Collision;

// What the player's body meets: the ground (a landing, the jetpack's end, an on-fire step up
// for a building cleared), a building struck (knocked down unless invincible, one on-fire step
// down) and the finish line. Held by the player, which it runs on.
class PlayerContacts {
public:
    void OnGroundContact(OldPlayerController& player, const Collision& collision);
    void OnObstacleContact(OldPlayerController& player, GameObject& contact);
    void OnBuildingHit(OldPlayerController& player, GameObject& contact, bool onFire,
                       bool finishLine);
};

}  // namespace brickfall
